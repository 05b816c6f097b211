// The control panel under a window manager: the ticket preview near the
// screen's edge, and windows saved where no screen is now.

#include "DesktopFixture.h"
#include "board/ui/BoardWindow.h"
#include "panel/ui/ControlPanel.h"
#include "support/CaseName.h"
#include "support/QtPrinters.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace {

QRect screenRect() {
    return QGuiApplication::primaryScreen()->geometry();
}

class PanelWindow : public DesktopFixture {
protected:
    // Clicks ">>" or "<<" and waits for the panel's new width.
    void togglePreview(int widthAfter) {
        QPushButton& toggle = *panel().previewToggle();
        DesktopInput::click(toggle.mapToGlobal(toggle.rect().center()));
        EXPECT_TRUE(DesktopInput::waitFor([&] { return panel().width() == widthAfter; }));
        DesktopInput::settle();
    }

    // Drags the panel by its title bar, as the operator does.
    void dragTitleBar(QPoint by) {
        const QRect frame = panel().frameGeometry();
        const QPoint grip(frame.center().x(), (frame.top() + panel().geometry().top()) / 2);
        const QPoint before = panel().pos();
        DesktopInput::drag(grip, grip + by);
        EXPECT_TRUE(DesktopInput::waitFor([&] { return panel().pos() != before; }));
        DesktopInput::settle();
    }
};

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

// The operator moves the panel while the preview is open: "<<" leaves it
// where it was put (only narrower), on the screen, instead of moving it back
// by the shift the preview made.
struct MovedCase {
    std::string name;
    QPoint drag;
    bool pastTheEdge; // the open panel reaches beyond the screen's right edge
    friend void PrintTo(const MovedCase& c, std::ostream* out) { *out << c.name; }
};

class PanelMovedWithThePreviewOpen : public PanelWindow,
                                     public ::testing::WithParamInterface<MovedCase> {};

TEST_P(PanelMovedWithThePreviewOpen, StaysWhereTheOperatorPutItWhenThePreviewCloses) {
    start();
    togglePreview(600);
    dragTitleBar(GetParam().drag);
    const QPoint put = panel().frameGeometry().topLeft();
    ASSERT_EQ(panel().frameGeometry().right() > screenRect().right(), GetParam().pastTheEdge);
    togglePreview(359);
    const QRect closed = panel().frameGeometry();
    EXPECT_TRUE(screenRect().contains(closed)) << ::testing::PrintToString(closed);
    // Only a panel left partly beyond the right edge comes in, just enough.
    EXPECT_EQ(closed.topLeft(),
              QPoint(std::min(put.x(), screenRect().right() + 1 - closed.width()), put.y()));
}

INSTANTIATE_TEST_SUITE_P(Drags, PanelMovedWithThePreviewOpen,
                         ::testing::Values(MovedCase{"UpAndLeft", {-200, -300}, false},
                                           MovedCase{"PartlyPastTheRightEdge", {150, -300}, true}),
                         CaseName());

// The program ended with the preview open keeps the panel's own place:
// after a new start "<<" takes it back there.
TEST_F(PanelWindow, ThePreviewLeftOpenAtTheEndClosesToThePanelsOwnPlace) {
    start();
    const QRect own = panel().frameGeometry();
    togglePreview(600);
    ASSERT_NE(panel().frameGeometry().topLeft(), own.topLeft());
    answer = MessageBox::Answer::Yes;
    ASSERT_EQ(closeFromTheEventLoop(panel(), [this] { panel().close(); }), 0);
    stop();

    start();
    DesktopInput::settle();
    ASSERT_EQ(panel().width(), 600);
    EXPECT_EQ(panel().frameGeometry().right(), screenRect().right());
    togglePreview(359);
    EXPECT_EQ(panel().frameGeometry(), own);
}

} // namespace
