// Driving the board from its own window under a window manager: the step
// keys in full screen, the zoom keys on US and Japanese keyboards, the
// sizes the board offers on this 1280 x 1024 screen, and its drawing for a
// screenshot against what the X server shows.

#include "DesktopFixture.h"
#include "board/core/BoardZoom.h"
#include "board/ui/BoardRun.h"
#include "board/ui/BoardWindow.h"
#include "panel/ui/ControlPanel.h"
#include "settings/ui/OptionsDialog.h"
#include "support/CaseName.h"
#include "support/KeptPixels.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScreen>

namespace {

// A point of the board's own surface, clear of every control on it.
constexpr QPoint surfacePoint(12, 300);

class BoardDrive : public DesktopFixture {
protected:
    void TearDown() override {
        setLayout(QStringLiteral("us"));
        DesktopFixture::TearDown();
    }

    void startWithRoute() {
        start();
        OptionsDialog& options = session->windows().options();
        options.setText(QStringLiteral("Text2[0]"), dir.path());
        options.setText(QStringLiteral("Text2[1]"), dir.path());
        ASSERT_TRUE(
            panel().setRouteFromOutside(QStringLiteral("12"), QStringLiteral("1"), false).set());
    }

    void focusBoard() {
        DesktopInput::activate(board());
        ASSERT_TRUE(DesktopInput::waitFor([this] { return board().isActiveWindow(); }));
    }

    int row() { return session->windows().run().state().currentRow(); }

    // Presses `keys` on the focused board and waits until the row is `expected`.
    bool stepsTo(const QString& keys, int expected) {
        DesktopInput::keys(keys);
        return DesktopInput::waitFor([&] { return row() == expected; }, 5000);
    }

    // False where the layout cannot be set (x11-xkb-utils, xkb-data).
    static bool setLayout(const QString& layout) {
        return QProcess::execute(QStringLiteral("setxkbmap"),
                                 {QStringLiteral("-layout"), layout}) == 0;
    }
};

TEST_F(BoardDrive, StepKeysWorkInFullScreenWhereThePanelIsCovered) {
    startWithRoute();
    focusBoard();
    DesktopInput::keys(QStringLiteral("F11"));
    const QRect whole = board().screen()->geometry();
    ASSERT_TRUE(DesktopInput::waitFor(
        [&] { return board().isFullScreen() && board().geometry() == whole; }));
    ASSERT_TRUE(DesktopInput::waitFor([this] { return board().isActiveWindow(); }));
    EXPECT_TRUE(board().frameGeometry().contains(panel().frameGeometry()));
    EXPECT_TRUE(stepsTo(QStringLiteral("Right"), 2));
    EXPECT_TRUE(stepsTo(QStringLiteral("Next"), 3)); // PageDown
    DesktopInput::saveScreenshot(QStringLiteral("desktop-board-keys-full-screen"));
    EXPECT_TRUE(stepsTo(QStringLiteral("Left"), 2));
    EXPECT_TRUE(stepsTo(QStringLiteral("Prior"), 1)); // PageUp
    // Refused where "データ戻し" is refused: at the first stop nothing moves.
    DesktopInput::keys(QStringLiteral("Left"));
    DesktopInput::settle();
    EXPECT_EQ(row(), 1);

    // During display clear the step buttons take no click, and no key.
    panel().displayClearButton()->click();
    ASSERT_FALSE(panel().stepButton(1)->isEnabled());
    focusBoard();
    DesktopInput::keys(QStringLiteral("Right"));
    DesktopInput::settle();
    EXPECT_EQ(row(), 1);
    panel().displayClearButton()->click();
    focusBoard();
    EXPECT_TRUE(stepsTo(QStringLiteral("Right"), 2));

    // Esc leaves full screen; F11 enters it again and leaves it.
    DesktopInput::keys(QStringLiteral("Escape"));
    EXPECT_TRUE(DesktopInput::waitFor(
        [this] { return !board().isFullScreen() && board().size() == QSize(621, 330); }));
    EXPECT_FALSE(board().view().fullScreen);
    focusBoard();
    DesktopInput::keys(QStringLiteral("F11"));
    EXPECT_TRUE(DesktopInput::waitFor([this] { return board().isFullScreen(); }));
    DesktopInput::keys(QStringLiteral("F11"));
    EXPECT_TRUE(DesktopInput::waitFor([this] { return !board().isFullScreen(); }));
    // The panel's own keys still step while it has the focus.
    DesktopInput::activate(panel());
    ASSERT_TRUE(DesktopInput::waitFor([this] { return panel().isActiveWindow(); }));
    EXPECT_TRUE(stepsTo(QStringLiteral("Right"), 3));
}

// ---- zoom keys on US and Japanese keyboards -------------------------------------

struct ZoomKeyCase {
    const char* name;
    const char* layout;
    const char* keys; // as xdotool names them; it adds Shift where the layout needs it
};

class ZoomKeys : public BoardDrive, public ::testing::WithParamInterface<ZoomKeyCase> {};

TEST_P(ZoomKeys, ZoomInAndOut) {
    if (!setLayout(QString::fromLatin1(GetParam().layout)))
        GTEST_SKIP() << "setxkbmap cannot set the layout (Debian packages x11-xkb-utils, xkb-data)";
    start();
    focusBoard();
    DesktopInput::keys(QString::fromLatin1(GetParam().keys));
    EXPECT_TRUE(DesktopInput::waitFor(
        [this] { return board().view().step == 1 && board().size() == QSize(932, 495); }, 5000))
        << "step " << board().view().step;
    DesktopInput::keys(QStringLiteral("ctrl+minus"));
    EXPECT_TRUE(DesktopInput::waitFor([this] { return board().view().step == 0; }, 5000));
}

INSTANTIATE_TEST_SUITE_P(
    Keyboards, ZoomKeys,
    ::testing::Values(ZoomKeyCase{"UsPlus", "us", "ctrl+plus"},
                      ZoomKeyCase{"UsEqualsKey", "us", "ctrl+equal"},
                      ZoomKeyCase{"UsShiftEquals", "us", "ctrl+shift+equal"},
                      ZoomKeyCase{"UsKeypadPlus", "us", "ctrl+KP_Add"},
                      // The JIS key marked ";" and "+": with Shift it types "+".
                      ZoomKeyCase{"JisPlus", "jp", "ctrl+plus"},
                      ZoomKeyCase{"JisShiftSemicolonKey", "jp", "ctrl+shift+semicolon"},
                      ZoomKeyCase{"JisSemicolonKey", "jp", "ctrl+semicolon"}),
    CaseName());

// ---- the sizes offered on a 1280 x 1024 screen ------------------------------------

TEST_F(BoardDrive, OnThisScreenTimesThreeIsNeitherReachedNorOffered) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1280, 1024));
    start();
    focusBoard();
    for (int press = 0; press < 3; ++press)
        DesktopInput::keys(QStringLiteral("ctrl+plus"));
    EXPECT_TRUE(DesktopInput::waitFor([this] { return board().size() == QSize(1242, 660); }));
    DesktopInput::settle();
    EXPECT_EQ(board().view().step, 2);
    EXPECT_EQ(board().size(), QSize(1242, 660));

    DesktopInput::click(board().mapToGlobal(surfacePoint), 3);
    ASSERT_TRUE(DesktopInput::waitFor(
        [this] { return board().viewMenu() && board().viewMenu()->isVisible(); }));
    DesktopInput::saveScreenshot(QStringLiteral("desktop-board-size-menu"));
    QStringList offered;
    for (const QAction* action : board().viewMenu()->actions())
        if (!action->isSeparator())
            offered << action->text() + (action->isChecked() ? QStringLiteral(" *") : QString());
    EXPECT_EQ(offered,
              (QStringList{QStringLiteral("×1（621 × 330）"), QStringLiteral("×1.5（932 × 495）"),
                           QStringLiteral("×2（1242 × 660） *"), QStringLiteral("全画面 (F11)"),
                           QStringLiteral("常に手前に表示 (Ctrl+T)")}));
    // Choosing a size from the menu sets it.
    const QRect first = board().viewMenu()->actionGeometry(board().viewMenu()->actions().at(0));
    DesktopInput::click(board().viewMenu()->mapToGlobal(first.center()));
    EXPECT_TRUE(DesktopInput::waitFor([this] { return board().size() == QSize(621, 330); }));
    EXPECT_FALSE(board().viewMenu()->isVisible());
}

// ---- the board's drawing for a screenshot against the X server's pixels -------------

TEST_F(BoardDrive, TheDrawingForAScreenshotIsWhatTheScreenShows) {
    startWithRoute();
    panel().stepButton(1)->click();
    DesktopInput::settle();
    QImage screen = DesktopInput::screen();
    EXPECT_EQ(KeptPixels::differing(board().drawnBoard(), screen.copy(board().geometry())), 0);

    focusBoard();
    DesktopInput::keys(QStringLiteral("ctrl+plus"));
    ASSERT_TRUE(DesktopInput::waitFor([this] { return board().size() == QSize(932, 495); }));
    DesktopInput::settle();
    screen = DesktopInput::screen();
    EXPECT_EQ(KeptPixels::differing(board().drawnBoard(), screen.copy(board().geometry())), 0);
    // A drawing at another scale leaves the window as it was.
    EXPECT_EQ(board().drawnBoard(2.0).size(), QSize(1242, 660));
    DesktopInput::settle();
    EXPECT_EQ(board().size(), QSize(932, 495));
    EXPECT_EQ(KeptPixels::differing(board().drawnBoard(),
                                    DesktopInput::screen().copy(board().geometry())),
              0);

    // In full screen: the board where it is drawn, without the black around.
    DesktopInput::keys(QStringLiteral("F11"));
    ASSERT_TRUE(DesktopInput::waitFor([this] {
        return board().isFullScreen() && board().geometry() == board().screen()->geometry();
    }));
    DesktopInput::settle();
    const QImage drawn = board().drawnBoard();
    EXPECT_EQ(drawn.size(), BoardZoom::scaled(QSize(621, 330), board().shownScale()));
    const QRect where(board().mapToGlobal(board().shownOrigin()), drawn.size());
    EXPECT_EQ(KeptPixels::differing(drawn, DesktopInput::screen().copy(where)), 0);
}

} // namespace
