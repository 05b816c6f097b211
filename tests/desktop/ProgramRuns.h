#pragma once

#include "support/TempDir.h"

#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// A copy of the program in a scratch folder, started with its settings file
// there (--settings), so that the file starts out missing; its windows are
// seen as the X server and the window manager have them.
class ProgramRuns : public ::testing::Test {
public:
    // The first shown window whose title is exactly `title`, once there is
    // one (empty after a while without).
    static QString shownWindow(const QString& title);
    // Waits until the window's outer rectangle stops changing.
    static void waitUntilStill(const QString& window);
    // Clicks the point `local` of the window's client area.
    static void clickAt(const QString& window, QPoint local);

    static QString run(const QString& program, const QStringList& arguments);
    // A property of an X window as xprop prints it after " = " (or ": "),
    // empty when the window does not have it.
    static QString property(const QString& window, const QString& name);
    // The window's outer rectangle on the screen, its frame included, as
    // the X server has it.
    static QRect frameOf(const QString& window);
    // The window's client area on the screen.
    static QRect clientOf(const QString& window);

protected:
    void SetUp() override;
    void TearDown() override;

    QString program() const { return dir.filePath(QStringLiteral("fareboard")); }
    QString settings() const { return dir.filePath(QStringLiteral("fareboard.in4")); }

    // Starts the program and returns the X window of its control panel once
    // it is shown and has stopped moving.
    QString start();
    // Ends the program the operator's way: the window manager's close on
    // the panel, then "はい" in the exit question.
    void quit(const QString& panel);

    TempDir dir;
    QProcess process;
};
