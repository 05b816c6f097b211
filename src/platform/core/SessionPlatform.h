#pragma once

#include <QByteArray>

// Which Qt platform the program starts on. The board and the panel place
// themselves (top left, bottom right, where they were left) and the board
// can stay on top; a Wayland compositor grants neither to a client. So in a
// Wayland session, unless the user chose a platform, the program runs on
// XWayland, where both work. QT_QPA_PLATFORM=wayland still runs natively,
// with the compositor placing the windows.
namespace SessionPlatform {

// The platform to set before the application starts, or empty to leave
// Qt's own choice: "xcb" when `waylandDisplay` (WAYLAND_DISPLAY) is set and
// `chosenPlatform` (QT_QPA_PLATFORM) is not.
QByteArray platformFor(const QByteArray& waylandDisplay, const QByteArray& chosenPlatform);

// Applies platformFor() to this process's environment.
void chooseForThisSession();

} // namespace SessionPlatform
