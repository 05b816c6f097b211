/*
 * Claims the board's bus name, then exports a BoardRemote under it. publish() refuses until
 * claim() has succeeded. BoardRemote holds references to parts of the windows, so withdraw() must
 * run while they still exist.
 */
#include "remote/RemoteService.h"

#include "app/AppWindows.h"
#include "remote/BoardRemote.h"
#include "remote/RemoteNames.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusReply>

RemoteService::RemoteService(QDBusConnection bus) : m_bus(std::move(bus)) {}

RemoteService::~RemoteService() {
    // The object goes before the name. A process that was refused the name has nothing to release.
    withdraw();
    if (m_claimed)
        m_bus.unregisterService(RemoteNames::service);
}

void RemoteService::withdraw() {
    if (!m_remote)
        return;
    // The path is taken off the bus before the object behind it is destroyed.
    m_bus.unregisterObject(RemoteNames::path);
    m_remote.reset();
}

RemoteService::Claim RemoteService::claim() {
    if (!m_bus.isConnected() || !m_bus.interface()) {
        m_lastError = m_bus.lastError().message();
        return Claim::NoBus;
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        m_bus.interface()->registerService(RemoteNames::service,
                                           QDBusConnectionInterface::DontQueueService,
                                           QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        m_lastError = reply.error().message();
        return Claim::NoBus;
    }
    // With queueing declined, a name owned elsewhere is reported at once instead of being granted
    // later.
    if (reply.value() != QDBusConnectionInterface::ServiceRegistered)
        return Claim::Taken;
    m_claimed = true;
    return Claim::Claimed;
}

bool RemoteService::publish(AppWindows& windows) {
    if (!m_claimed)
        return false;
    m_remote = std::make_unique<BoardRemote>(windows.panel(), windows.run(), windows.tape(), m_bus);
    // Only slots and signals marked Q_SCRIPTABLE are exported, together with all properties.
    const bool registered = m_bus.registerObject(RemoteNames::path, m_remote.get(),
                                                 QDBusConnection::ExportScriptableSlots |
                                                     QDBusConnection::ExportScriptableSignals |
                                                     QDBusConnection::ExportAllProperties);
    if (!registered) {
        m_lastError = m_bus.lastError().message();
        // After a failure remote() returns null again, and withdraw() has nothing to do.
        m_remote.reset();
    }
    return registered;
}

QString RemoteService::secondInstanceMessage() {
    return QStringLiteral("ミルボアはすでに起動しています。\n"
                          "ひとつのデスクトップで動かせる運賃表示器はひとつだけです。");
}
