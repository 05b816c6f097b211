/*
 * Runs dbus-daemon as a child process, takes the bus address from the first line it prints, and
 * kills it with the object.
 */
#include "support/PrivateBus.h"

#include <QStandardPaths>

PrivateBus::PrivateBus() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        return;
    // With --nofork the daemon stays the process QProcess started, so the destructor's kill
    // reaches it.
    m_daemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                            QStringLiteral("--print-address=1")});
    // No output within ten seconds leaves the address empty too.
    if (m_daemon.waitForReadyRead(10000))
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

PrivateBus::~PrivateBus() {
    m_daemon.kill();
    m_daemon.waitForFinished();
}
