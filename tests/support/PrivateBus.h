#pragma once

#include <QProcess>
#include <QString>

// A session bus of its own for as long as the object lives (dbus-daemon
// --session), so a test's board and remote never meet the user's. The
// address is empty when dbus-daemon is not installed.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const QString& address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};
