#include "PanelFixture.h"

#include "settings/ui/PluginPage.h"
#include "support/Screenshots.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>

namespace {

// The control panel with its ticket preview open, three stops into sample
// route 12, the ticket drawn by the barcode sample plug-in for the second
// company. The picture goes to FAREBOARD_SCREENSHOT_DIR, or beside the test
// program.
using PreviewScreenshot = PanelFixture;

TEST_F(PreviewScreenshot, PanelWithTheBarcodeTicketOpen) {
    openPreviewWith(QStringLiteral(FAREBOARD_SAMPLES_DIR "/plugins/barcode.4SP"));
    panel().companyList()->setCurrentIndex(1);
    pressKeys({KeypadEntry::routeKey, 1, 2});
    QTest::mouseClick(panel().resetButton(1), Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(panel().stepButton(1), Qt::LeftButton);
    ASSERT_TRUE(boxes.isEmpty());
    const QImage shot = panel().grab().toImage();
    const QString folder = Screenshots::folder();
    EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("panel_ticket_preview.png"))));
    EXPECT_EQ(shot.width(), 600);
}

} // namespace
