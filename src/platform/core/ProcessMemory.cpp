/*
 * Takes the first number of the VmHWM line in /proc/self/status: "VmHWM: 5120 kB" is cut to "5120
 * kB" and gives 5120.
 */
#include "platform/core/ProcessMemory.h"

#include <QByteArray>
#include <QFile>
#include <QList>

namespace ProcessMemory {

long peakRssKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

} // namespace ProcessMemory
