// Where the windows come up when their saved places lie across two monitors
// side by side, or on neither: the real program under Openbox on a screen
// cut into two monitors (scripts/with-openbox --two-monitors).

#include "ProgramRuns.h"
#include "platform/ui/Units.h"
#include "settings/core/OptionDefaults.h"
#include "settings/core/SettingsImage.h"
#include "settings/core/SettingsLayout.h"
#include "support/DesktopInput.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QRect leftMonitor(0, 0, 1280, 1024);
const QRect rightMonitor(1280, 0, 1280, 1024);
const QString boardTitle = QStringLiteral("ミルボアシステム - 型番:fareboard");

// How many monitors the X server itself reports.
int serverMonitors() {
    const QString listing =
        ProgramRuns::run(QStringLiteral("xrandr"), {QStringLiteral("--listmonitors")});
    return QRegularExpression(QStringLiteral("Monitors: (\\d+)"))
        .match(listing)
        .captured(1)
        .toInt();
}

QList<QRect> screensQtSees() {
    QList<QRect> all;
    for (const QScreen* screen : QGuiApplication::screens())
        all.append(screen->geometry());
    std::sort(all.begin(), all.end(), [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
    return all;
}

class TwoMonitors : public ProgramRuns {
protected:
    void SetUp() override {
        ProgramRuns::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (serverMonitors() != 2)
            GTEST_SKIP() << "needs two monitors: run under scripts/with-openbox --two-monitors";
        // This Qt reads the server as the program's own does: the two
        // monitors, not the one wide screen they are cut from.
        ASSERT_EQ(screensQtSees(), (QList<QRect>{leftMonitor, rightMonitor}));
    }

    // A settings file with the board's top left corner and the panel's
    // client area at these places, everything else as on a first start.
    void saveSettings(QPoint board, QPoint panel) const {
        SettingsImage image;
        image.options = OptionDefaults::design();
        image.board = {Units::pixelsToTwips(board.x()), Units::pixelsToTwips(board.y())};
        image.panel.left = Units::pixelsToTwips(panel.x());
        image.panel.top = Units::pixelsToTwips(panel.y());
        dir.write(QFileInfo(settings()).fileName(), SettingsLayout::write(image));
    }

    SettingsImage savedSettings() const {
        QFile file(settings());
        SettingsImage image;
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(SettingsLayout::read(file.readAll(), image).has_value());
        return image;
    }

    // Starts the program; `panel` and `board` are its windows once both are
    // shown and still.
    void startBoth() {
        panel = start();
        board = shownWindow(boardTitle);
        ASSERT_FALSE(board.isEmpty()) << "the board was not shown";
        waitUntilStill(board);
    }

    QString panel;
    QString board;
};

TEST_F(TwoMonitors, PlacesAcrossTheSeamComeBackExactly) {
    // The board (621 x 330) has 280 pixels on the left monitor and the rest
    // on the right; the panel also spans the seam.
    const QPoint boardPlace(1000, 120);
    const QPoint panelPlace(1040, 560);
    saveSettings(boardPlace, panelPlace);
    startBoth();
    DesktopInput::saveScreenshot(QStringLiteral("desktop-two-monitors-across"));

    const QRect boardArea = clientOf(board);
    const QRect panelFrame = frameOf(panel);
    EXPECT_EQ(boardArea.topLeft(), boardPlace);
    EXPECT_EQ(clientOf(panel).topLeft(), panelPlace);
    // Each really lies across the seam, and wholly on the two monitors.
    for (const QRect& window : {boardArea, panelFrame}) {
        EXPECT_TRUE(window.intersects(leftMonitor) && window.intersects(rightMonitor))
            << ::testing::PrintToString(window);
        EXPECT_TRUE(leftMonitor.united(rightMonitor).contains(window))
            << ::testing::PrintToString(window);
    }

    // Ending the program keeps them there.
    quit(panel);
    const SettingsImage saved = savedSettings();
    EXPECT_EQ(Units::twipsToPixels(saved.board.left, saved.board.top), boardPlace);
    EXPECT_EQ(Units::twipsToPixels(saved.panel.left, saved.panel.top), panelPlace);
}

TEST_F(TwoMonitors, PlacesNoMonitorShowsWhollyComeWhollyOntoTheNearest) {
    // The board hangs below the monitors across the seam, more of it over
    // the left one; the panel lies beyond the right monitor's right edge.
    saveSettings(QPoint(900, 900), QPoint(3000, 200));
    startBoth();
    DesktopInput::saveScreenshot(QStringLiteral("desktop-two-monitors-brought-back"));

    // The board comes into the left monitor's bottom right corner, not to
    // the bottom of the two together.
    const QRect boardArea = clientOf(board);
    EXPECT_EQ(boardArea.bottomRight(), leftMonitor.bottomRight())
        << ::testing::PrintToString(boardArea);
    // The panel's frame comes just inside the right monitor's right edge,
    // at its own height.
    const QRect panelFrame = frameOf(panel);
    EXPECT_TRUE(rightMonitor.contains(panelFrame)) << ::testing::PrintToString(panelFrame);
    EXPECT_EQ(panelFrame.right(), rightMonitor.right()) << ::testing::PrintToString(panelFrame);
    EXPECT_EQ(clientOf(panel).y(), 200);
    quit(panel);
}

// Two monitors side by side make a desktop 2560 pixels wide, where x3
// (1863 x 990) would fit; the board on one 1280 x 1024 monitor still stops
// at x2, the largest size that fits the monitor it is on.
TEST_F(TwoMonitors, TheSizesOfferedAreThoseOfTheBoardsOwnMonitor) {
    saveSettings(QPoint(1300, 20), QPoint(100, 600));
    startBoth();
    DesktopInput::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), board});
    for (int press = 0; press < 3; ++press)
        DesktopInput::keys(QStringLiteral("ctrl+plus"));
    EXPECT_TRUE(
        DesktopInput::waitFor([this] { return clientOf(board).size() == QSize(1242, 660); }));
    DesktopInput::settle();
    EXPECT_EQ(clientOf(board).size(), QSize(1242, 660));
    EXPECT_TRUE(rightMonitor.contains(clientOf(board)))
        << ::testing::PrintToString(clientOf(board));
    DesktopInput::saveScreenshot(QStringLiteral("desktop-two-monitors-largest-size"));
}

} // namespace
