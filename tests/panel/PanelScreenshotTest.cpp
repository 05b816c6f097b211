#include "PanelFixture.h"

#include "app/DemoProfile.h"
#include "controls/stopname/ChimeiCtl_DX.h"

#include "settings/PluginPage.h"
#include "support/Screenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QTest>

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
    QTest::mouseClick(panel().Command1(1), Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(panel().Command2(1), Qt::LeftButton);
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
    EXPECT_EQ(board().ChimeiCtl().TsugiwaMode(), 0);
    EXPECT_TRUE(signShows(QStringLiteral("本町三丁目"), 0));
    EXPECT_EQ(seen(40), seen(20));
    EXPECT_EQ(seen(40).trimmed(), QString());
}

} // namespace
