// Scrolling of long names, driven by a test clock: no test waits.

#include "DotGrid.h"
#include "ManualClock.h"
#include "controls/stopname/ChimeiCtl_DX.h"
#include "controls/stopname/ChimeiFaceRule.h"
#include "controls/stopname/ChimeiScroll.h"
#include "platform/Units.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A character takes 54 px and the window is 432 px wide, so eight fit. Nine are the shortest plain
// name that scrolls, with a strip of 486 px; twenty make 1080 px.
const QString nineChars = QStringLiteral("一二三四五六七八九");
const QString twentyChars = QStringLiteral("市役所前中央図書館総合体育館入口前広場通");

// Gives the sign a clock that moves only by hand, and runs the due passes by calling the sign
// directly. Results therefore depend on the steps a test takes and not on the speed of the
// machine.
class ChimeiScrolling : public testing::Test {
protected:
    ChimeiScrolling() { sign.setClock(&clock); }

    // Moves the clock on by one pass interval and lets the due passes run.
    void pass(int count = 1) {
        // The clock is moved one interval at a time because a single large step would count as a
        // held thread and lose passes.
        for (int k = 0; k < count; ++k) {
            clock.advanceNs(ChimeiScroll::passIntervalNs);
            sign.runDueScrollPasses();
        }
    }
    // Moves the clock on in 1-ms ticks, as a millisecond timer would wake.
    void runMs(int ms) {
        // 64 passes a second are 15.625 ms apart, so no pass falls due on every whole millisecond
        // evenly. The sign has to carry the rest over: starting each interval anew at the wake
        // would give 62 passes a second.
        for (int k = 0; k < ms; ++k) {
            clock.advanceMs(1);
            sign.runDueScrollPasses();
        }
    }
    // Looks at the timer's state alone. The tests run no event loop, so the timer itself never
    // moves the strip here.
    bool timerRunning() const {
        for (const QTimer* timer : sign.findChildren<QTimer*>()) {
            if (timer->isActive())
                return true;
        }
        return false;
    }

    // Declared before the sign, and so destroyed after it, because the sign holds a pointer to
    // this clock.
    ManualClock clock;
    ChimeiCtl_DX sign;
};

struct SpeedCase {
    qint16 speed;
    int passes;
    int left; // strip edge after that many passes from the right edge
};

class ChimeiScrollSpeed : public ChimeiScrolling, public testing::WithParamInterface<SpeedCase> {};

// The strip starts just outside the right edge, at 432. The shown edge lags half a pass behind: at
// 20 px a pass, three passes give 432 - 10 - 20 - 20 = 382.
TEST_P(ChimeiScrollSpeed, StripMovesBySpeedPerPass) {
    sign.setSpeed(GetParam().speed);
    sign.SetChimei(twentyChars);
    ASSERT_TRUE(sign.isScrolling());
    EXPECT_EQ(sign.stripLeft(), 432);
    // This pass needs no clock step, which is why one fewer is asked for below.
    sign.runDueScrollPasses(); // the first pass is due at once
    pass(GetParam().passes - 1);
    EXPECT_EQ(sign.stripLeft(), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ChimeiScrollSpeed,
                         // 0.025, 0.5, 10 and 20 px a pass; the edge is set after the whole part
                         // of a pass and before its fraction.
                         testing::Values(SpeedCase{5, 200, 427}, SpeedCase{100, 11, 427},
                                         SpeedCase{1000, 3, 407}, SpeedCase{2000, 3, 382}),
                         [](const testing::TestParamInfo<SpeedCase>& info) {
                             return "speed" + std::to_string(info.param.speed);
                         });

TEST_F(ChimeiScrolling, RunsSixtyFourPassesASecond) {
    sign.setSpeed(1000);
    sign.SetChimei(twentyChars);
    sign.runDueScrollPasses();
    runMs(1000);
    // 1 + 64 passes at 10 px, the last fraction not yet applied to the edge.
    EXPECT_EQ(sign.stripLeft(), 432 - 65 * 10 + 5);
}

TEST_F(ChimeiScrolling, PausesEmptyAfterTheStripLeftTheWindow) {
    sign.setSpeed(2000);
    sign.setScrollStartWait(700);
    sign.SetChimei(nineChars); // 486 px strip
    sign.runDueScrollPasses();
    pass(45);
    // After 46 passes the edge is at -478, so 8 px of the 486 px strip are still in the window.
    EXPECT_EQ(sign.stripLeft(), 442 - 20 * 46);
    pass(); // pass 47 takes the edge past -486
    // Back at 432 the whole strip lies right of the window, which is why the picture below must
    // show background alone.
    EXPECT_EQ(sign.stripLeft(), 432);
    const QImage shown = sign.grab().toImage();
    EXPECT_EQ(paintedPixels(shown, Units::toQColor(sign.BackColor()).rgb()), 0)
        << "the sign is empty during the pause";

    // The pause is counted from the pass that left the window: 699 ms are too few, and the 700th
    // brings the next pass.
    runMs(699);
    EXPECT_EQ(sign.stripLeft(), 432) << "still pausing";
    runMs(1);
    EXPECT_EQ(sign.stripLeft(), 412) << "enters again, both half-steps on";
}

class ChimeiNoPause : public ChimeiScrolling, public testing::WithParamInterface<qint32> {};

// The edge goes from -478 to 412 in one call: the strip leaves, is set back to 432 and moves 20
// px, without stopping at 432.
TEST_P(ChimeiNoPause, EntersAgainInTheSameWake) {
    sign.setSpeed(2000);
    sign.setScrollStartWait(GetParam());
    sign.SetChimei(nineChars);
    sign.runDueScrollPasses();
    pass(45);
    ASSERT_EQ(sign.stripLeft(), 442 - 20 * 46);
    pass(); // leaves the window and, without a pause, runs the next pass
    EXPECT_EQ(sign.stripLeft(), 412);
}

// A negative pause would be an endless sleep; it counts as none.
INSTANTIATE_TEST_SUITE_P(Waits, ChimeiNoPause, testing::Values(0, -1),
                         [](const testing::TestParamInfo<qint32>& info) {
                             return info.param < 0 ? std::string("negative") : std::string("zero");
                         });

TEST_F(ChimeiScrolling, HeldThreadDoesNotMakeTheStripJump) {
    sign.setSpeed(1000);
    sign.SetChimei(twentyChars);
    sign.runDueScrollPasses();
    // 3000 ms would be 192 passes. Four are run and the rest are dropped, not saved up, so the
    // edge goes from 427 to 387 and the next interval adds a single pass to give 377.
    clock.advanceMs(3000); // e.g. the lamp test held the thread
    sign.runDueScrollPasses();
    EXPECT_EQ(sign.stripLeft(), 427 - 4 * 10) << "a few passes, not 192";
    pass();
    EXPECT_EQ(sign.stripLeft(), 427 - 5 * 10) << "then on at the usual pace";
}

TEST_F(ChimeiScrolling, AHugeNameIsLaidOutOnlyUpToTheCap) {
    // A 65 535-byte name of a fare file: the sign shows its first 127
    // characters and scrolls them, instead of laying out all of it.
    const QString huge(32767, u'駅');
    // Laid out in full, this name would need a strip of 1,769,418 px; the cap keeps it at 6,858
    // px.
    sign.SetChimei(huge);
    EXPECT_TRUE(sign.isScrolling());
    EXPECT_EQ(sign.stripWidth(), 127 * ChimeiLayout::cellWidth);
    EXPECT_EQ(sign.stripLeft(), 432);
}

// The prefix takes two cells, so seven characters, which would fit alone, need nine cells or 486
// px. With a prefix the strip is first shown at 0, but the scroll itself counts from the right
// edge, so the first pass puts it at 427.
TEST_F(ChimeiScrolling, PrefixedSevenStartsAtZeroAndJumpsRight) {
    sign.setSpeed(1000);
    sign.setTsugiwaMode(1);
    sign.SetChimei(QStringLiteral("一二三四五六七"));
    ASSERT_TRUE(sign.isScrolling());
    EXPECT_EQ(sign.stripWidth(), 486);
    EXPECT_EQ(sign.stripLeft(), 0);
    sign.runDueScrollPasses();
    EXPECT_EQ(sign.stripLeft(), 427);
}

// Eight cells fill the window exactly, and an exact fit does not scroll. The two prefix cells make
// it 540 px.
TEST_F(ChimeiScrolling, EightFitWithoutPrefixButScrollWithIt) {
    const QString eight = QStringLiteral("一二三四五六七八");
    sign.SetChimei(eight);
    EXPECT_FALSE(sign.isScrolling());
    EXPECT_EQ(sign.stripWidth(), 432);
    EXPECT_EQ(sign.stripLeft(), 0);
    sign.setTsugiwaMode(2);
    sign.SetChimei(eight);
    EXPECT_TRUE(sign.isScrolling());
    EXPECT_EQ(sign.stripWidth(), 540);
}

// At speed 0 a long name would never move, so starting a scroll raises it to 1 and reports the
// change.
TEST_F(ChimeiScrolling, SpeedZeroBecomesOneAtTheFirstScroll) {
    sign.setSpeed(0);
    sign.SetChimei(QStringLiteral("駅前"));
    EXPECT_EQ(sign.Speed(), 0) << "a name that fits leaves it";
    QStringList changed;
    // Connected this late so that the list holds nothing but what the long name causes.
    QObject::connect(&sign, &ChimeiCtl_DX::propertyChanged,
                     [&changed](const QString& name) { changed.append(name); });
    sign.SetChimei(nineChars);
    EXPECT_EQ(sign.Speed(), 1);
    EXPECT_EQ(changed, QStringList{QStringLiteral("Speed")});
}

TEST_F(ChimeiScrolling, NameThatFitsEndsTheScroll) {
    sign.setSpeed(1000);
    sign.SetChimei(twentyChars);
    sign.runDueScrollPasses();
    pass(10);
    sign.SetChimei(QStringLiteral("駅前"));
    EXPECT_FALSE(sign.isScrolling());
    EXPECT_FALSE(timerRunning()) << "an idle sign does no work";
    EXPECT_EQ(sign.stripLeft(), 0);
    EXPECT_EQ(sign.stripWidth(), 432);
    // Time goes on after the scroll has ended, to show that no pass is left over to move the
    // strip.
    pass(10);
    EXPECT_EQ(sign.stripLeft(), 0);
    const QRgb fore = Units::toQColor(sign.ForeColor()).rgb();
    // Compares the dots with the same character drawn alone, which proves that the strip holds the
    // new name and was not merely stopped.
    EXPECT_EQ(gridOnStrip(sign.strip(), 135, 0, fore),
              referenceGrid(ChimeiFaceRule::gothic(), 14, 0, false, QStringLiteral("駅")));
}

TEST_F(ChimeiScrolling, OnlyTheNewestLongNameMoves) {
    sign.setSpeed(1000);
    sign.SetChimei(twentyChars);
    sign.runDueScrollPasses();
    pass(20);
    // Given in the middle of a scroll, the new name must replace the old scroll. Two scrolls side
    // by side would move the strip twice a pass; one gives 432 - 5 - 10 - 10 = 407.
    sign.SetChimei(nineChars);
    EXPECT_TRUE(sign.isScrolling());
    EXPECT_EQ(sign.stripWidth(), 486);
    EXPECT_EQ(sign.stripLeft(), 432) << "the new name starts from the right edge";
    sign.runDueScrollPasses();
    pass(2);
    EXPECT_EQ(sign.stripLeft(), 407) << "one scroll, one step a pass";
    sign.SetChimei(QStringLiteral("駅"));
    EXPECT_FALSE(sign.isScrolling()) << "one name that fits ends all scrolling";
    EXPECT_FALSE(timerRunning());
}

// An empty name is not treated as a name that fits: the strip is painted over but keeps its 1080
// px width, its place and its motion. A short name is what ends the scroll.
TEST_F(ChimeiScrolling, EmptyNameBlanksButTheScrollGoesOn) {
    sign.setSpeed(1000);
    sign.SetChimei(twentyChars);
    sign.runDueScrollPasses();
    pass(5);
    const int left = sign.stripLeft();
    sign.SetChimei(QString());
    EXPECT_TRUE(sign.isScrolling());
    EXPECT_EQ(sign.stripLeft(), left);
    EXPECT_EQ(sign.stripWidth(), 1080);
    EXPECT_EQ(paintedPixels(sign.strip(), Units::toQColor(sign.BackColor()).rgb()), 0);
    pass();
    EXPECT_EQ(sign.stripLeft(), left - 10);
    sign.SetChimei(QStringLiteral("駅"));
    EXPECT_FALSE(sign.isScrolling());
}

// The timer has to start with a long name and stop with a short one, both at the moment the name
// is set.
TEST_F(ChimeiScrolling, TimerRunsOnlyWhileScrolling) {
    EXPECT_FALSE(timerRunning());
    sign.SetChimei(QStringLiteral("駅前"));
    EXPECT_FALSE(timerRunning());
    sign.SetChimei(nineChars);
    EXPECT_TRUE(timerRunning());
    sign.SetChimei(QStringLiteral("駅前"));
    EXPECT_FALSE(timerRunning());
}

TEST_F(ChimeiScrolling, SpeedChangeTakesEffectAtTheNextPass) {
    sign.setSpeed(1000);
    sign.SetChimei(twentyChars);
    sign.runDueScrollPasses();
    ASSERT_EQ(sign.stripLeft(), 427);
    // The first pass at 10 px has shown only its first half. The next pass shows the remaining 5
    // px at the old speed and then half of the new 20 px, which gives 412.
    sign.setSpeed(2000);
    pass();
    EXPECT_EQ(sign.stripLeft(), 427 - 5 - 10);
}

} // namespace
