/*
 * Turns off Qt's shared-memory drawing on X11 through an environment variable, unless that is
 * already set, even if empty.
 */
#include "platform/core/DisplayTuning.h"

#include <QByteArray>
#include <QtGlobal>

namespace DisplayTuning {

void sendPixelsWithoutSharedMemory() {
    constexpr const char* name = "QT_XCB_NO_MITSHM";
    if (!qEnvironmentVariableIsSet(name))
        qputenv(name, QByteArrayLiteral("1"));
}

} // namespace DisplayTuning
