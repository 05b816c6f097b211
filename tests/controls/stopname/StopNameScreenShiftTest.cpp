// What reaches the screen while a long name scrolls: a pass shifts the
// window's pixels and paints the uncovered columns itself, so right after
// the pass (no event handled yet) the window must show exactly what a whole
// repaint of the sign would; where it must not paint itself, Qt's repaint
// does, and the screen is right once the events are handled.

#include "ManualClock.h"
#include "controls/stopname/core/StopNameScroll.h"
#include "controls/stopname/ui/StopNameSign.h"

#include <QCoreApplication>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QString nineChars = QStringLiteral("一二三四五六七八九");
const QString twentyChars = QStringLiteral("市役所前中央図書館総合体育館入口前広場通");
const QPoint signAt(20, 30);

class StopNameSignScreenShift : public testing::Test {
protected:
    void SetUp() override {
        host.resize(1000, 200);
        sign = new StopNameSign(&host);
        sign->move(signAt);
        sign->setClock(&clock);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    // Lets every pending repaint of the window happen.
    static void settle() {
        for (int k = 0; k < 3; ++k) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    void pass() {
        clock.advanceNs(StopNameScroll::passIntervalNs);
        sign->runDueScrollPasses();
    }
    // The window's pixels of the sign, as the screen gets them.
    QImage onScreen() const {
        return host.screen()
            ->grabWindow(host.winId(), signAt.x(), signAt.y(), sign->width(), sign->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage wholeRepaint() const {
        return sign->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    ManualClock clock;
    QWidget host;
    StopNameSign* sign = nullptr;
};

struct ShiftCase {
    const char* name;
    qint16 speed;
    double scale;
    int passes;
};

class StopNameSignScreenShiftPasses : public StopNameSignScreenShift,
                                      public testing::WithParamInterface<ShiftCase> {};

TEST_P(StopNameSignScreenShiftPasses, EveryPassShowsWhatARepaintWould) {
    const ShiftCase& c = GetParam();
    sign->setDisplayScale(c.scale);
    sign->setScrollSpeed(c.speed);
    sign->showName(twentyChars);
    settle();
    const int startLeft = sign->stripLeft();
    for (int k = 1; k <= c.passes; ++k) {
        pass();
        ASSERT_EQ(onScreen(), wholeRepaint()) << "after pass " << k;
    }
    EXPECT_LT(sign->stripLeft(), startLeft) << "the name moved";
}

INSTANTIATE_TEST_SUITE_P(Speeds, StopNameSignScreenShiftPasses,
                         testing::Values(ShiftCase{"TwoPixelsAPass", 201, 1.0, 60},
                                         ShiftCase{"HalfAPixelAPass", 100, 1.0, 12},
                                         ShiftCase{"TwentyPixelsAPass", 2000, 1.0, 30},
                                         ShiftCase{"TwiceTheSize", 201, 2.0, 40},
                                         ShiftCase{"OneAndAHalfTimes", 301, 1.5, 40}),
                         [](const testing::TestParamInfo<ShiftCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(StopNameSignScreenShift, WrapPauseAndReentryStayRight) {
    sign->setScrollSpeed(2000);
    sign->setScrollPause(0);
    sign->showName(nineChars); // 486 px: leaves the window after 46 passes
    settle();
    for (int k = 1; k <= 60; ++k) {
        pass();
        settle();
        ASSERT_EQ(onScreen(), wholeRepaint()) << "after pass " << k;
    }
}

TEST_F(StopNameSignScreenShift, ANewNameWhileScrollingIsShownWhole) {
    sign->setScrollSpeed(201);
    sign->showName(twentyChars);
    settle();
    for (int k = 0; k < 20; ++k)
        pass();
    // The next pass comes before the repaint the new name asked for.
    sign->showName(nineChars);
    pass();
    pass();
    settle();
    EXPECT_EQ(onScreen(), wholeRepaint());
}

TEST_F(StopNameSignScreenShift, AWidgetOverTheSignKeepsItsPixels) {
    QWidget cover(&host);
    cover.setAutoFillBackground(true);
    QPalette red = cover.palette();
    red.setColor(QPalette::Window, Qt::red);
    cover.setPalette(red);
    // Over the right end of the sign, where the name enters.
    cover.setGeometry(signAt.x() + 400, signAt.y() + 10, 60, 20);
    cover.show();
    cover.raise();
    sign->setScrollSpeed(201);
    sign->showName(twentyChars);
    settle();
    for (int k = 0; k < 30; ++k) {
        pass();
        settle();
    }
    const QImage screen = onScreen();
    EXPECT_EQ(screen.pixel(410, 20), QColor(Qt::red).rgb()) << "the cover is not painted over";
    const QImage repaint = wholeRepaint();
    for (const QPoint& p : {QPoint(5, 5), QPoint(200, 30), QPoint(399, 55)})
        EXPECT_EQ(screen.pixel(p), repaint.pixel(p)) << p.x() << "," << p.y();
}

} // namespace
