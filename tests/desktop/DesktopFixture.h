#pragma once

#include "app/ui/AppSession.h"
#include "platform/ui/MessageBox.h"
#include "support/DesktopInput.h"
#include "support/TempDir.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

class BoardWindow;
class QDialog;
class ControlPanel;

// The program's windows on a real X server under Openbox, started from a
// settings file in a scratch folder (none at first), without speech.
// Message boxes are answered with `answer` and recorded; modal dialogs are
// recorded by title and shown for a moment, then cancelled.
class DesktopFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Starts a session (a first start while no settings file exists) and
    // waits until the window manager has framed and shown both windows.
    void start();
    // Ends the session the way the program ends: the confirmed close of
    // `window` runs from the event loop; returns the loop's exit code, or
    // 99 when the program was still running after a while.
    int closeFromTheEventLoop(QWidget& window, const std::function<void()>& request);
    void stop() { session.reset(); }

    BoardWindow& board();
    ControlPanel& panel();
    // Where `widget`'s point `local` is on the screen.
    static QPoint onScreen(const QWidget& widget, QPoint local);
    QString settingsPath() const { return dir.filePath(QStringLiteral("fareboard.in4")); }

    TempDir dir;
    std::optional<AppSession> session;
    QStringList boxes;
    QStringList dialogs;
    // Runs while a recorded dialog is on the screen.
    std::function<void(QDialog&)> whileDialogShown;
    MessageBox::Answer answer = MessageBox::Answer::No;
};
