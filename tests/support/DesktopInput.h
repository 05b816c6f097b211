#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Mouse and keyboard input that goes through the X server (xdotool's XTest
// events), so the window manager sees every press as it would a person's:
// its key bindings, its focus and its window moves all take part. Meant for
// the suites run by scripts/with-openbox; events keep flowing while a
// command runs, so the program reacts to each press as it comes.
namespace DesktopInput {

// True on the X11 platform, where these reach a window manager.
bool onX11();

// Runs xdotool with `arguments` and returns whether it succeeded; `output`,
// when given, receives what it printed.
bool xdotool(const QStringList& arguments, QString* output = nullptr);

void moveTo(QPoint global);
void press(int button = 1);
void release(int button = 1);
void click(QPoint global, int button = 1);
void doubleClick(QPoint global);
// Presses at `from`, moves to `to` in a few steps with the button held,
// releases there.
void drag(QPoint from, QPoint to);
// Types a key combination such as "alt+F4" to whatever has the focus.
void keys(const QString& combination);
// Types `text` key by key to whatever has the focus.
void type(const QString& text);
// Asks the window manager to activate (raise and focus) the window.
void activate(const QWidget& window);

// Lets events run until `done()` holds or `timeoutMs` passes.
bool waitFor(const std::function<bool()>& done, int timeoutMs = 15000);
// Lets events run for `ms`: time for the window manager to act on what it
// was sent, before checking that something did not happen.
void settle(int ms = 300);

// The whole screen as shown, every monitor, window frames included.
QImage screen();
// Saves the screen as NAME.png in the screenshot folder
// (FAREBOARD_SCREENSHOT_DIR, or "screenshots" in the current folder) and
// returns the file's path.
QString saveScreenshot(const QString& name);

} // namespace DesktopInput
