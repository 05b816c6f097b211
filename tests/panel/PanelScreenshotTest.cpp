#include "PanelFixture.h"

#include "settings/PluginPage.h"
#include "support/Screenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

// Both windows mid-route, as an operator sees them side by side: route 12
// set on the keypad from section 1, then three stops on, with "次は" in front
// of the stop name and the ticket preview open on the barcode sample.
// The picture goes to FAREBOARD_SCREENSHOT_DIR, or beside the test program.
using PanelScreenshot = PanelFixture;

TEST_F(PanelScreenshot, BothWindowsMidRoute) {
    openPreviewWith(QStringLiteral(FAREBOARD_SAMPLES_DIR "/plugins/barcode.4SP"));
    options().setListIndex(QStringLiteral("Combo6"), 1);
    options().SetProp();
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
}

} // namespace
