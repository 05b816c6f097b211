/*
 * Drives the desktop by starting one xdotool process per command, while a local event loop keeps
 * the program's own windows responding. The input helpers only build argument lists for xdotool(),
 * and a drag is a chain of such commands with pauses between. Waiting goes through QTest, which
 * also processes events.
 */
#include "support/DesktopInput.h"
#include "support/Screenshots.h"

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace DesktopInput {

namespace {

// A cap only: a search waits for a window of a program that may still be
// starting (slowly, in a sanitizer build).
constexpr int commandTimeoutMs = 30000;

QString number(int value) {
    return QString::number(value);
}

} // namespace

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool xdotool(const QStringList& arguments, QString* output) {
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // A program that cannot be started reports an error but never finishes; without this
    // connection the loop would run until the timer.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(commandTimeoutMs, &loop, &QEventLoop::quit);
    process.start(QStringLiteral("xdotool"), arguments);
    // If the start has already failed, its signal came before the loop ran and cannot end it, so
    // the loop is not entered.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    // The loop also ends when the program under test leaves its own event
    // loop; the command still finishes, or a key it holds would stay down.
    if (process.state() != QProcess::NotRunning && !process.waitForFinished(commandTimeoutMs)) {
        // The loop and the wait above each allow up to 30 seconds. After the kill, waiting again
        // lets the process end before its QProcess is destroyed.
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void moveTo(QPoint global) {
    xdotool({QStringLiteral("mousemove"), number(global.x()), number(global.y())});
}

void press(int button) {
    xdotool({QStringLiteral("mousedown"), number(button)});
}

void release(int button) {
    xdotool({QStringLiteral("mouseup"), number(button)});
}

void click(QPoint global, int button) {
    xdotool({QStringLiteral("mousemove"), number(global.x()), number(global.y()),
             QStringLiteral("click"), number(button)});
}

void doubleClick(QPoint global) {
    // Both clicks go in one command, 80 ms apart, so starting a second process cannot stretch the
    // gap.
    xdotool({QStringLiteral("mousemove"), number(global.x()), number(global.y()),
             QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
             QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
}

void drag(QPoint from, QPoint to) {
    moveTo(from);
    press();
    constexpr int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        // An 80-pixel drag moves 10 pixels a step, and the eighth lands exactly on `to`.
        moveTo(from + (to - from) * i / steps);
        settle(30);
    }
    release();
}

void keys(const QString& combination) {
    xdotool({QStringLiteral("key"), combination});
}

void type(const QString& text) {
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

void activate(const QWidget& window) {
    // The window manager knows top-level windows, so a child widget is swapped for its window()
    // first.
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
             number(int(window.window()->winId()))});
}

bool waitFor(const std::function<bool()>& done, int timeoutMs) {
    return QTest::qWaitFor(done, timeoutMs);
}

void settle(int ms) {
    QTest::qWait(ms);
}

QImage screen() {
    // Every monitor, side by side as they stand, not the primary one alone.
    QScreen* primary = QGuiApplication::primaryScreen();
    // grabWindow() counts from the primary screen's corner: with the primary at x 1920 and another
    // monitor to its left, the grab starts at -1920.
    const QRect all = primary->virtualGeometry().translated(-primary->geometry().topLeft());
    return primary->grabWindow(0, all.x(), all.y(), all.width(), all.height()).toImage();
}

QString saveScreenshot(const QString& name) {
    const QString path = Screenshots::path(name + QStringLiteral(".png"));
    screen().save(path);
    return path;
}

} // namespace DesktopInput
