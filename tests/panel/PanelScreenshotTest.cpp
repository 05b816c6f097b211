#include "PanelFixture.h"

#include "app/ui/DemoProfile.h"
#include "board/core/BoardZoom.h"
#include "board/ui/BoardLayout.h"
#include "board/ui/StopRequestLamp.h"
#include "controls/stopname/ui/StopNameSign.h"

#include "settings/ui/PluginPage.h"
#include "support/Screenshots.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <cmath>

namespace {

// Both windows mid-route, as a newcomer first sees them side by side: the
// demo profile a first start begins with, route 12 set on the keypad from
// section 1, then three stops on, with the ticket preview open on the
// barcode sample the profile names. The picture goes to
// FAREBOARD_SCREENSHOT_DIR, or beside the test program.
using PanelScreenshot = PanelFixture;

TEST_F(PanelScreenshot, BothWindowsMidRoute) {
    DemoProfile::apply(*windows);
    openPreviewWith(QStringLiteral(FAREBOARD_SAMPLES_DIR "/plugins/barcode.4SP"));
    pressKeys({KeypadEntry::routeKey, 1, 2});
    QTest::mouseClick(panel().resetButton(1), Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(panel().stepButton(1), Qt::LeftButton);
    ASSERT_TRUE(boxes.isEmpty());
    const QImage boardImage = board().grab().toImage();
    const QImage panelImage = panel().grab().toImage();
    QImage both(boardImage.width() + panelImage.width() + 8, boardImage.height(),
                QImage::Format_RGB32);
    both.fill(QColor(40, 40, 40));
    QPainter p(&both);
    p.drawImage(0, 0, boardImage);
    p.drawImage(boardImage.width() + 8, boardImage.height() - panelImage.height(), panelImage);
    p.end();
    const QString folder = Screenshots::folder();
    EXPECT_TRUE(boardImage.save(QDir(folder).filePath(QStringLiteral("panel_board_midroute.png"))));
    EXPECT_TRUE(panelImage.save(QDir(folder).filePath(QStringLiteral("panel_panel_midroute.png"))));
    EXPECT_TRUE(both.save(QDir(folder).filePath(QStringLiteral("panel_both_midroute.png"))));
    EXPECT_EQ(seen(1), QStringLiteral(" 250"));
    // 次は is on the panel's plate beside the sign, and only there; the
    // cells past the tickets issued so far stay dark, the last one too.
    EXPECT_EQ(board().stopNameSign().prefixMode(), 0);
    EXPECT_TRUE(signShows(QStringLiteral("本町三丁目"), 0));
    EXPECT_EQ(seen(40), seen(20));
    EXPECT_EQ(seen(40).trimmed(), QString());
}

// The 「つぎ とまります」 lamp lit mid-route, at each size the board is
// shown in: drawn at that size, so its plate is the lit colour edge to edge
// at every scale (a picture blown up would smear it) and its words are
// white. The pictures go beside the others (the guides show the first).
TEST_F(PanelScreenshot, TheStopRequestLampIsSharpAtEveryScale) {
    DemoProfile::apply(*windows);
    pressKeys({KeypadEntry::routeKey, 1, 2});
    QTest::mouseClick(panel().resetButton(1), Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(panel().stepButton(1), Qt::LeftButton);
    QTest::mouseClick(panel().stopRequestButton(), Qt::LeftButton);
    ASSERT_TRUE(boxes.isEmpty());
    const QString folder = Screenshots::folder();
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        board().setView(BoardView{step, false, false});
        const double scale = board().shownScale();
        const QImage shown = board().grab().toImage();
        if (step == 0) {
            EXPECT_TRUE(
                shown.save(QDir(folder).filePath(QStringLiteral("panel_board_stop_request.png"))));
        }
        const QRect plate = BoardZoom::scaled(BoardLayout::stopRequestRect(), scale);
        int lit = 0;
        int white = 0;
        for (int y = plate.top(); y <= plate.bottom(); ++y) {
            for (int x = plate.left(); x <= plate.right(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                lit += c == StopRequestLamp::litColor();
                white += c == QColor(Qt::white);
            }
        }
        const double area = plate.width() * plate.height();
        EXPECT_GT(lit / area, 0.6);
        EXPECT_GT(white / area, 0.015) << "the words";
    }
    board().setView(BoardView{});
}

// How far apart two colours are to the eye: the contrast ratio of their
// relative luminances, 1 (the same) to 21 (black on white).
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The tick of "深夜料金" shows on its box: the pixels the tick changes
// stand out from the box as a box's mark must (3 : 1 at the least), on the
// panel's navy as anywhere else.
TEST_F(PanelScreenshot, TheLateNightTickShowsOnItsBox) {
    QCheckBox* box = panel().lateNightBox();
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator =
        box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    box->setChecked(false);
    const QImage unticked = box->grab().toImage();
    box->setChecked(true);
    const QImage ticked = box->grab().toImage();
    EXPECT_TRUE(ticked.save(Screenshots::path(QStringLiteral("panel_late_night_ticked.png"))));
    const QColor boxColour = unticked.pixelColor(indicator.center());
    int tickPixels = 0;
    double strongest = 1;
    for (int y = indicator.top(); y <= indicator.bottom(); ++y) {
        for (int x = indicator.left(); x <= indicator.right(); ++x) {
            if (ticked.pixel(x, y) == unticked.pixel(x, y))
                continue;
            ++tickPixels;
            strongest = std::max(strongest, contrast(ticked.pixelColor(x, y), boxColour));
        }
    }
    EXPECT_GE(tickPixels, 6) << "the tick is drawn";
    EXPECT_GE(strongest, 3.0) << "the tick stands out from its box";
}

} // namespace
