// The control panel under a window manager: the ticket preview near the
// screen's edge, and windows saved where no screen is now.

#include "DesktopFixture.h"
#include "board/Form1.h"
#include "panel/frmCtl.h"
#include "support/QtPrinters.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace {

QRect screenRect() {
    return QGuiApplication::primaryScreen()->geometry();
}

using PanelWindow = DesktopFixture;

TEST_F(PanelWindow, ThePreviewOpensOnTheScreenAndThePanelGoesBackWhenItCloses) {
    start();
    const QRect closed = panel().frameGeometry();
    ASSERT_EQ(closed.bottomRight(), screenRect().bottomRight());
    QPushButton& toggle = *panel().previewToggle();

    DesktopInput::click(toggle.mapToGlobal(toggle.rect().center()));
    EXPECT_TRUE(DesktopInput::waitFor([&] { return panel().width() == 600; }));
    DesktopInput::settle();
    DesktopInput::saveScreenshot(QStringLiteral("desktop-preview-open"));
    const QRect open = panel().frameGeometry();
    EXPECT_TRUE(screenRect().contains(open)) << open.x() << "," << open.right();
    EXPECT_EQ(open.right(), screenRect().right());
    EXPECT_EQ(open.top(), closed.top());

    DesktopInput::click(toggle.mapToGlobal(toggle.rect().center()));
    EXPECT_TRUE(DesktopInput::waitFor([&] { return panel().width() == 359; }));
    DesktopInput::settle();
    EXPECT_EQ(panel().frameGeometry(), closed);
}

TEST_F(PanelWindow, WindowsSavedBeyondTheScreenComeBackWhollyOnIt) {
    start();
    board().move(2400, 300);
    panel().move(-900, 1500);
    DesktopInput::settle();
    answer = MessageBox::Answer::Yes;
    ASSERT_EQ(closeFromTheEventLoop(panel(), [this] { panel().close(); }), 0);
    stop();

    start();
    DesktopInput::settle();
    DesktopInput::saveScreenshot(QStringLiteral("desktop-back-on-screen"));
    const QRect screen = screenRect();
    EXPECT_TRUE(screen.contains(board().frameGeometry()))
        << ::testing::PrintToString(board().frameGeometry());
    EXPECT_TRUE(screen.contains(panel().frameGeometry()))
        << ::testing::PrintToString(panel().frameGeometry());
    // Each comes to the edge nearest to where it was.
    EXPECT_EQ(board().frameGeometry().right(), screen.right());
    EXPECT_EQ(board().y(), 300);
    EXPECT_EQ(panel().frameGeometry().left(), screen.left());
    EXPECT_EQ(panel().frameGeometry().bottom(), screen.bottom());
}

} // namespace
