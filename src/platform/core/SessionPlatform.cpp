/*
 * Turns two environment variables into a platform choice and stores it back in the environment,
 * which Qt reads when the application object is constructed, so chooseForThisSession() must run
 * before that.
 */
#include "platform/core/SessionPlatform.h"

#include <QtGlobal>

namespace SessionPlatform {

QByteArray platformFor(const QByteArray& waylandDisplay, const QByteArray& chosenPlatform) {
    if (waylandDisplay.isEmpty() || !chosenPlatform.isEmpty())
        return {};
    return QByteArrayLiteral("xcb");
}

void chooseForThisSession() {
    const QByteArray platform = platformFor(qgetenv("WAYLAND_DISPLAY"), qgetenv("QT_QPA_PLATFORM"));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

} // namespace SessionPlatform
