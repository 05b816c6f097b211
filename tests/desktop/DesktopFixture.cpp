/*
 * Runs the program's windows inside the test process, with the test standing in for the user
 * wherever the program would block. SetUp installs handlers that record each message box and modal
 * dialog and answer at once, and start() builds the session whose windows board() and panel()
 * reach. Those two dereference `session`, so they need start() first.
 */
#include "DesktopFixture.h"

#include "board/ui/BoardWindow.h"
#include "panel/ui/ControlPanel.h"
#include "platform/ui/ModalDialog.h"
#include "sound/core/SpeechEngine.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTimer>

void DesktopFixture::SetUpTestSuite() {
    // As in the program: closing a window never ends it by itself.
    QApplication::setQuitOnLastWindowClosed(false);
}

void DesktopFixture::SetUp() {
    if (!DesktopInput::onX11())
        GTEST_SKIP() << "needs the X11 platform: run under scripts/with-openbox";
    QFile::copy(QStringLiteral(FAREBOARD_SAMPLES_DIR "/12.hy3"), dir.filePath("12.hy3"));
    // Boxes with only an OK button get Ok; others get whatever `answer` holds at that moment, so a
    // test sets it before provoking the question.
    MessageBox::setHandler([this](const MessageBox::Request& request) {
        boxes.append(request.text);
        return request.buttons == MessageBox::Buttons::Ok ? MessageBox::Answer::Ok : answer;
    });
    ModalDialog::setDriver([this](QDialog& dialog) {
        dialogs.append(dialog.windowTitle());
        dialog.show();
        DesktopInput::waitFor([&dialog] { return dialog.isVisible(); });
        DesktopInput::settle(100);
        if (whileDialogShown)
            whileDialogShown(dialog);
        dialog.hide();
        return int(QDialog::Rejected);
    });
}

void DesktopFixture::TearDown() {
    // The session goes first, so a box or dialog raised while it is destroyed still meets the
    // handlers.
    session.reset();
    ModalDialog::setDriver({});
    MessageBox::setHandler({});
}

void DesktopFixture::start() {
    AppWindows::Speech noSpeech;
    noSpeech.engineFactory = [] { return std::unique_ptr<SpeechEngine>(); };
    session.emplace(settingsPath(), std::move(noSpeech));
    session->start();
    const bool framed = DesktopInput::waitFor([this] {
        // The two geometries differ only once the window manager has added its frame.
        return board().isVisible() && panel().isVisible() &&
               panel().frameGeometry() != panel().geometry();
    });
    ASSERT_TRUE(framed) << "the window manager did not frame the control panel";
    // The first configure events may still be on their way.
    DesktopInput::settle(200);
}

int DesktopFixture::closeFromTheEventLoop(QWidget& window, const std::function<void()>& request) {
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    // Queued rather than called, because an exit requested before exec() runs would be lost.
    QTimer::singleShot(0, &window, request);
    return QApplication::exec();
}

BoardWindow& DesktopFixture::board() {
    return session->windows().board();
}

ControlPanel& DesktopFixture::panel() {
    return session->windows().panel();
}

QPoint DesktopFixture::onScreen(const QWidget& widget, QPoint local) {
    return widget.mapToGlobal(local);
}
