// The fare board under a window manager: which presses move it, which reach
// the controls on it, and what closing it does.

#include "board/ui/BoardWindow.h"
#include "DesktopFixture.h"
#include "controls/digit/ui/DigitCell.h"
#include "controls/stopname/ManualClock.h"
#include "controls/stopname/core/StopNameScroll.h"
#include "controls/stopname/ui/StopNameSign.h"
#include "panel/ui/ControlPanel.h"
#include "support/CaseName.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QStyleHints>
#include <QWindow>

namespace {

const QString exitQuestion = QStringLiteral("ミルボアを終了しますか？");

// A point of the board's own surface, clear of every control on it.
constexpr QPoint surfacePoint(12, 300);

struct PressCase {
    const char* name;
    std::function<QWidget&(BoardWindow&)> target;
    friend void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }
};

class BoardPresses : public DesktopFixture, public ::testing::WithParamInterface<PressCase> {};

// A press that starts on a control and is dragged well past the drag
// distance leaves the window where it was.
TEST_P(BoardPresses, DraggingFromAControlDoesNotMoveTheBoard) {
    start();
    QWidget& target = GetParam().target(board());
    ASSERT_TRUE(target.isVisible());
    const QPoint from = target.mapToGlobal(target.rect().center());
    ASSERT_EQ(QApplication::widgetAt(from), &target);
    const QPoint before = board().pos();
    DesktopInput::drag(from, from + QPoint(60, 40));
    DesktopInput::settle();
    EXPECT_EQ(board().pos(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, BoardPresses,
    ::testing::Values(
        PressCase{"FareCell", [](BoardWindow& b) -> QWidget& { return b.cell(15); }},
        PressCase{"StopNameSign", [](BoardWindow& b) -> QWidget& { return b.stopNameSign(); }},
        PressCase{"TicketLabel", [](BoardWindow& b) -> QWidget& { return b.ticketLabel(23); }}),
    CaseName());

using BoardWindow = DesktopFixture;

TEST_F(BoardWindow, DoubleClickOnAFareCellOpensItsDialog) {
    start();
    whileDialogShown = [](QDialog&) {
        DesktopInput::saveScreenshot(QStringLiteral("desktop-cell-dialog"));
    };
    DesktopInput::doubleClick(board().cell(7).mapToGlobal(QPoint(20, 10)));
    EXPECT_TRUE(DesktopInput::waitFor([this] { return !dialogs.isEmpty(); }, 15000));
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("表示桁の設定")});
    EXPECT_TRUE(panel().isEnabled());
}

// The cell's dialog blocks the board and the panel while it is open: iconified
// from the window manager, it comes back by itself.
TEST_F(BoardWindow, TheCellDialogComesBackWhenIconified) {
    start();
    bool iconified = false;
    bool back = false;
    whileDialogShown = [&](QDialog& dialog) {
        // The dialog may be back before a poll would see it iconified.
        QObject::connect(dialog.windowHandle(), &QWindow::windowStateChanged,
                         [&](Qt::WindowState state) { iconified |= state == Qt::WindowMinimized; });
        DesktopInput::xdotool({QStringLiteral("windowminimize"), QString::number(dialog.winId())});
        DesktopInput::waitFor([&] { return iconified; }, 3000);
        DesktopInput::settle(500);
        back = DesktopInput::waitFor(
            [&] { return !dialog.isMinimized() && dialog.isActiveWindow(); }, 5000);
    };
    DesktopInput::doubleClick(board().cell(7).mapToGlobal(QPoint(20, 10)));
    ASSERT_TRUE(DesktopInput::waitFor([this] { return !dialogs.isEmpty(); }, 15000));
    EXPECT_TRUE(iconified) << "the window manager did not iconify the dialog";
    EXPECT_TRUE(back);
}

TEST_F(BoardWindow, DraggingItsSurfaceMovesItOncePastTheDragDistance) {
    start();
    ASSERT_EQ(board().childAt(surfacePoint), nullptr);
    const QPoint from = board().mapToGlobal(surfacePoint);
    const QPoint start = board().pos();
    const int distance = QApplication::startDragDistance();
    ASSERT_GT(distance, 2);

    // A hand that trembles while clicking does not move the board.
    DesktopInput::drag(from, from + QPoint(distance / 2, 0));
    DesktopInput::settle();
    EXPECT_EQ(board().pos(), start);

    DesktopInput::drag(from, from + QPoint(80, 50));
    EXPECT_TRUE(DesktopInput::waitFor([&] { return board().pos() != start; }));
    DesktopInput::settle();
    // The point pressed stays under the pointer: the board has moved as far
    // as the pointer, not the drag distance less.
    EXPECT_EQ(board().pos() - start, QPoint(80, 50));
    EXPECT_EQ(QCursor::pos(), board().mapToGlobal(surfacePoint));
}

TEST_F(BoardWindow, RightButtonDragDoesNotMoveIt) {
    start();
    const QPoint from = board().mapToGlobal(surfacePoint);
    const QPoint start = board().pos();
    DesktopInput::moveTo(from);
    DesktopInput::press(3);
    DesktopInput::moveTo(from + QPoint(70, 30));
    DesktopInput::release(3);
    DesktopInput::settle();
    EXPECT_EQ(board().pos(), start);
}

TEST_F(BoardWindow, CloseRequestAnsweredNoKeepsTheBoard) {
    start();
    answer = MessageBox::Answer::No;
    // Under load the window manager may still be handing the focus over when
    // the keys arrive; a person would simply press them again.
    for (int attempt = 0; attempt < 3 && boxes.isEmpty(); ++attempt) {
        DesktopInput::activate(board());
        DesktopInput::keys(QStringLiteral("alt+F4"));
        DesktopInput::waitFor([this] { return !boxes.isEmpty(); }, 5000);
    }
    EXPECT_FALSE(boxes.isEmpty());
    DesktopInput::settle();
    EXPECT_EQ(boxes, QStringList{exitQuestion});
    EXPECT_TRUE(board().isVisible());
    EXPECT_TRUE(panel().isVisible());
    EXPECT_FALSE(QFileInfo::exists(settingsPath()));
}

TEST_F(BoardWindow, CloseRequestAnsweredYesEndsTheProgramWithItsSettings) {
    start();
    answer = MessageBox::Answer::Yes;
    const int exitCode = closeFromTheEventLoop(board(), [this] {
        DesktopInput::activate(board());
        DesktopInput::keys(QStringLiteral("alt+F4"));
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(boxes, QStringList{exitQuestion});
    EXPECT_GT(QFileInfo(settingsPath()).size(), 0);
}

// A scrolling name's pixels reach the X server from the sign itself, pass
// by pass; what the server shows after each pass is what a whole repaint of
// the sign draws.
TEST_F(BoardWindow, ScrollingSignOnTheScreenMatchesARepaint) {
    start();
    // Nothing of the control panel over the sign.
    panel().move(board().frameGeometry().bottomLeft() + QPoint(0, 40));
    DesktopInput::settle();
    StopNameSign& sign = board().stopNameSign();
    ManualClock clock;
    sign.setClock(&clock);
    sign.setScrollSpeed(201);
    sign.showName(QStringLiteral("市役所前中央図書館総合体育館入口前広場通"));
    DesktopInput::settle();
    const auto onScreen = [&sign] {
        const QPoint at = sign.mapToGlobal(QPoint());
        return sign.screen()
            ->grabWindow(0, at.x(), at.y(), sign.width(), sign.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    for (int k = 1; k <= 40; ++k) {
        clock.advanceNs(StopNameScroll::passIntervalNs);
        sign.runDueScrollPasses();
        ASSERT_EQ(onScreen(), sign.grab().toImage().convertToFormat(QImage::Format_RGB32))
            << "after pass " << k;
    }
    DesktopInput::saveScreenshot(QStringLiteral("desktop-sign-scrolling"));
    sign.setClock(nullptr);
}

} // namespace
