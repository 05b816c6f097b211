// Scrolling of long names, driven by a test clock: no test waits.

#include "DotGrid.h"
#include "ManualClock.h"
#include "controls/stopname/core/StopNameFaceRule.h"
#include "controls/stopname/core/StopNameScroll.h"
#include "controls/stopname/ui/StopNameSign.h"
#include "platform/ui/Units.h"

#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

const QString nineChars = QStringLiteral("一二三四五六七八九");
const QString twentyChars = QStringLiteral("市役所前中央図書館総合体育館入口前広場通");

class StopNameSignScrolling : public testing::Test {
protected:
    StopNameSignScrolling() { sign.setClock(&clock); }

    // Moves the clock on by one pass interval and lets the due passes run.
    void pass(int count = 1) {
        for (int k = 0; k < count; ++k) {
            clock.advanceNs(StopNameScroll::passIntervalNs);
            sign.runDueScrollPasses();
        }
    }
    // Moves the clock on in 1-ms ticks, as a millisecond timer would wake.
    void runMs(int ms) {
        for (int k = 0; k < ms; ++k) {
            clock.advanceMs(1);
            sign.runDueScrollPasses();
        }
    }
    bool timerRunning() const {
        for (const QTimer* timer : sign.findChildren<QTimer*>()) {
            if (timer->isActive())
                return true;
        }
        return false;
    }

    ManualClock clock;
    StopNameSign sign;
};

struct SpeedCase {
    qint16 speed;
    int passes;
    int left; // strip edge after that many passes from the right edge
};

class StopNameSignScrollSpeed : public StopNameSignScrolling,
                                public testing::WithParamInterface<SpeedCase> {};

TEST_P(StopNameSignScrollSpeed, StripMovesBySpeedPerPass) {
    sign.setScrollSpeed(GetParam().speed);
    sign.showName(twentyChars);
    ASSERT_TRUE(sign.isScrolling());
    EXPECT_EQ(sign.stripLeft(), 432);
    sign.runDueScrollPasses(); // the first pass is due at once
    pass(GetParam().passes - 1);
    EXPECT_EQ(sign.stripLeft(), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Speeds, StopNameSignScrollSpeed,
                         // 0.025, 0.5, 10 and 20 px a pass; the edge is set after the whole part
                         // of a pass and before its fraction.
                         testing::Values(SpeedCase{5, 200, 427}, SpeedCase{100, 11, 427},
                                         SpeedCase{1000, 3, 407}, SpeedCase{2000, 3, 382}),
                         [](const testing::TestParamInfo<SpeedCase>& info) {
                             return "speed" + std::to_string(info.param.speed);
                         });

TEST_F(StopNameSignScrolling, RunsSixtyFourPassesASecond) {
    sign.setScrollSpeed(1000);
    sign.showName(twentyChars);
    sign.runDueScrollPasses();
    runMs(1000);
    // 1 + 64 passes at 10 px, the last fraction not yet applied to the edge.
    EXPECT_EQ(sign.stripLeft(), 432 - 65 * 10 + 5);
}

TEST_F(StopNameSignScrolling, PausesEmptyAfterTheStripLeftTheWindow) {
    sign.setScrollSpeed(2000);
    sign.setScrollPause(700);
    sign.showName(nineChars); // 486 px strip
    sign.runDueScrollPasses();
    pass(45);
    EXPECT_EQ(sign.stripLeft(), 442 - 20 * 46);
    pass(); // pass 47 takes the edge past -486
    EXPECT_EQ(sign.stripLeft(), 432);
    const QImage shown = sign.grab().toImage();
    EXPECT_EQ(paintedPixels(shown, Units::toQColor(sign.backColor()).rgb()), 0)
        << "the sign is empty during the pause";

    runMs(699);
    EXPECT_EQ(sign.stripLeft(), 432) << "still pausing";
    runMs(1);
    EXPECT_EQ(sign.stripLeft(), 412) << "enters again, both half-steps on";
}

class StopNameSignNoPause : public StopNameSignScrolling,
                            public testing::WithParamInterface<qint32> {};

TEST_P(StopNameSignNoPause, EntersAgainInTheSameWake) {
    sign.setScrollSpeed(2000);
    sign.setScrollPause(GetParam());
    sign.showName(nineChars);
    sign.runDueScrollPasses();
    pass(45);
    ASSERT_EQ(sign.stripLeft(), 442 - 20 * 46);
    pass(); // leaves the window and, without a pause, runs the next pass
    EXPECT_EQ(sign.stripLeft(), 412);
}

// A negative pause would be an endless sleep; it counts as none.
INSTANTIATE_TEST_SUITE_P(Waits, StopNameSignNoPause, testing::Values(0, -1),
                         [](const testing::TestParamInfo<qint32>& info) {
                             return info.param < 0 ? std::string("negative") : std::string("zero");
                         });

TEST_F(StopNameSignScrolling, HeldThreadDoesNotMakeTheStripJump) {
    sign.setScrollSpeed(1000);
    sign.showName(twentyChars);
    sign.runDueScrollPasses();
    clock.advanceMs(3000); // e.g. the lamp test held the thread
    sign.runDueScrollPasses();
    EXPECT_EQ(sign.stripLeft(), 427 - 4 * 10) << "a few passes, not 192";
    pass();
    EXPECT_EQ(sign.stripLeft(), 427 - 5 * 10) << "then on at the usual pace";
}

TEST_F(StopNameSignScrolling, AHugeNameIsLaidOutOnlyUpToTheCap) {
    // A 65 535-byte name of a fare file: the sign shows its first 127
    // characters and scrolls them, instead of laying out all of it.
    const QString huge(32767, u'駅');
    sign.showName(huge);
    EXPECT_TRUE(sign.isScrolling());
    EXPECT_EQ(sign.stripWidth(), 127 * StopNameLayout::cellWidth);
    EXPECT_EQ(sign.stripLeft(), 432);
}

TEST_F(StopNameSignScrolling, PrefixedSevenStartsAtZeroAndJumpsRight) {
    sign.setScrollSpeed(1000);
    sign.setPrefixMode(1);
    sign.showName(QStringLiteral("一二三四五六七"));
    ASSERT_TRUE(sign.isScrolling());
    EXPECT_EQ(sign.stripWidth(), 486);
    EXPECT_EQ(sign.stripLeft(), 0);
    sign.runDueScrollPasses();
    EXPECT_EQ(sign.stripLeft(), 427);
}

TEST_F(StopNameSignScrolling, EightFitWithoutPrefixButScrollWithIt) {
    const QString eight = QStringLiteral("一二三四五六七八");
    sign.showName(eight);
    EXPECT_FALSE(sign.isScrolling());
    EXPECT_EQ(sign.stripWidth(), 432);
    EXPECT_EQ(sign.stripLeft(), 0);
    sign.setPrefixMode(2);
    sign.showName(eight);
    EXPECT_TRUE(sign.isScrolling());
    EXPECT_EQ(sign.stripWidth(), 540);
}

TEST_F(StopNameSignScrolling, SpeedZeroBecomesOneAtTheFirstScroll) {
    sign.setScrollSpeed(0);
    sign.showName(QStringLiteral("駅前"));
    EXPECT_EQ(sign.scrollSpeed(), 0) << "a name that fits leaves it";
    QStringList changed;
    QObject::connect(&sign, &StopNameSign::propertyChanged,
                     [&changed](const QString& name) { changed.append(name); });
    sign.showName(nineChars);
    EXPECT_EQ(sign.scrollSpeed(), 1);
    EXPECT_EQ(changed, QStringList{QStringLiteral("Speed")});
}

TEST_F(StopNameSignScrolling, NameThatFitsEndsTheScroll) {
    sign.setScrollSpeed(1000);
    sign.showName(twentyChars);
    sign.runDueScrollPasses();
    pass(10);
    sign.showName(QStringLiteral("駅前"));
    EXPECT_FALSE(sign.isScrolling());
    EXPECT_FALSE(timerRunning()) << "an idle sign does no work";
    EXPECT_EQ(sign.stripLeft(), 0);
    EXPECT_EQ(sign.stripWidth(), 432);
    pass(10);
    EXPECT_EQ(sign.stripLeft(), 0);
    const QRgb fore = Units::toQColor(sign.foreColor()).rgb();
    EXPECT_EQ(gridOnStrip(sign.strip(), 135, 0, fore),
              referenceGrid(StopNameFaceRule::gothic(), 14, 0, false, QStringLiteral("駅")));
}

TEST_F(StopNameSignScrolling, OnlyTheNewestLongNameMoves) {
    sign.setScrollSpeed(1000);
    sign.showName(twentyChars);
    sign.runDueScrollPasses();
    pass(20);
    sign.showName(nineChars);
    EXPECT_TRUE(sign.isScrolling());
    EXPECT_EQ(sign.stripWidth(), 486);
    EXPECT_EQ(sign.stripLeft(), 432) << "the new name starts from the right edge";
    sign.runDueScrollPasses();
    pass(2);
    EXPECT_EQ(sign.stripLeft(), 407) << "one scroll, one step a pass";
    sign.showName(QStringLiteral("駅"));
    EXPECT_FALSE(sign.isScrolling()) << "one name that fits ends all scrolling";
    EXPECT_FALSE(timerRunning());
}

TEST_F(StopNameSignScrolling, EmptyNameBlanksButTheScrollGoesOn) {
    sign.setScrollSpeed(1000);
    sign.showName(twentyChars);
    sign.runDueScrollPasses();
    pass(5);
    const int left = sign.stripLeft();
    sign.showName(QString());
    EXPECT_TRUE(sign.isScrolling());
    EXPECT_EQ(sign.stripLeft(), left);
    EXPECT_EQ(sign.stripWidth(), 1080);
    EXPECT_EQ(paintedPixels(sign.strip(), Units::toQColor(sign.backColor()).rgb()), 0);
    pass();
    EXPECT_EQ(sign.stripLeft(), left - 10);
    sign.showName(QStringLiteral("駅"));
    EXPECT_FALSE(sign.isScrolling());
}

TEST_F(StopNameSignScrolling, TimerRunsOnlyWhileScrolling) {
    EXPECT_FALSE(timerRunning());
    sign.showName(QStringLiteral("駅前"));
    EXPECT_FALSE(timerRunning());
    sign.showName(nineChars);
    EXPECT_TRUE(timerRunning());
    sign.showName(QStringLiteral("駅前"));
    EXPECT_FALSE(timerRunning());
}

TEST_F(StopNameSignScrolling, SpeedChangeTakesEffectAtTheNextPass) {
    sign.setScrollSpeed(1000);
    sign.showName(twentyChars);
    sign.runDueScrollPasses();
    ASSERT_EQ(sign.stripLeft(), 427);
    sign.setScrollSpeed(2000);
    pass();
    EXPECT_EQ(sign.stripLeft(), 427 - 5 - 10);
}

// What the window shows while the strip moves: the shifted pixels plus the
// newly painted columns must equal a fresh paint of the whole sign after
// every pass, whether the edge moved a part of a pixel, a few pixels, or
// wrapped back to the right edge, and when a name or colour changes on the
// way, and on a board shown larger.
struct ShownCase {
    const char* name;
    qint16 speed;
    const QString* text;
    int passes;
    int changeAt; // a pass after which the sign changes, or -1
    double scale = 1.0;
};

const ShownCase shownCases[] = {
    {"HalfPixelSteps", 100, &twentyChars, 120, -1},
    {"TenPixelSteps", 1000, &twentyChars, 70, -1},
    {"WrapsWithoutPause", 2000, &nineChars, 52, -1},
    {"NewNameMidScroll", 1000, &twentyChars, 30, 12},
    {"HalfPixelStepsOneAndAHalfTimes", 100, &twentyChars, 120, -1, 1.5},
    {"TenPixelStepsTwice", 1000, &twentyChars, 70, -1, 2.0},
};

class StopNameSignShownScroll : public testing::TestWithParam<ShownCase> {
protected:
    StopNameSignShownScroll() {
        sign = new StopNameSign(&window);
        sign->move(20, 10);
        sign->setClock(&clock);
        sign->setScrollPause(0);
        sign->setDisplayScale(GetParam().scale);
        window.resize(sign->width() + 40, sign->height() + 20);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QImage shown() {
        QCoreApplication::processEvents();
        const QImage all = window.windowHandle()->screen()->grabWindow(window.winId()).toImage();
        return all.copy(QRect(sign->pos(), sign->size())).convertToFormat(QImage::Format_RGB32);
    }
    QImage freshPaint() const {
        return sign->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    ManualClock clock;
    QWidget window;
    StopNameSign* sign = nullptr;
};

TEST_P(StopNameSignShownScroll, WindowMatchesAFreshPaintAfterEveryPass) {
    const ShownCase& c = GetParam();
    sign->setScrollSpeed(c.speed);
    sign->showName(*c.text);
    sign->runDueScrollPasses();
    for (int k = 1; k <= c.passes; ++k) {
        if (k == c.changeAt) {
            sign->setBackColor(0x202060);
            sign->showName(nineChars);
            sign->runDueScrollPasses();
        }
        clock.advanceNs(StopNameScroll::passIntervalNs);
        sign->runDueScrollPasses();
        ASSERT_EQ(shown(), freshPaint()) << "after pass " << k << ", edge " << sign->stripLeft();
    }
}

INSTANTIATE_TEST_SUITE_P(Passes, StopNameSignShownScroll, testing::ValuesIn(shownCases),
                         [](const testing::TestParamInfo<ShownCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
