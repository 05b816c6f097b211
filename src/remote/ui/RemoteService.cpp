#include "remote/ui/RemoteService.h"

#include "app/ui/AppWindows.h"
#include "remote/core/RemoteNames.h"
#include "remote/ui/BoardRemote.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusReply>
#include <dbus/dbus.h>

namespace {

// libdbus stops reading a connection while more than 63 MB of the messages
// it received are alive, and starts again when they are freed. The board
// frees a call's message on the window thread, and from there Qt cannot
// switch its socket notifier back on: after one call of that size the board
// would read nothing any more. The board answers such a call at once with
// a refusal, so let the session bus's own limits (1 GB a message) be the
// only ones and one large call never pause the reading.
void readLargeCallsWithoutPausing(const QDBusConnection& bus) {
    constexpr long busMessageLimit = 1000L * 1000 * 1000;
    auto* connection = static_cast<DBusConnection*>(bus.internalPointer());
    if (!connection)
        return;
    dbus_connection_set_max_message_size(connection, busMessageLimit);
    dbus_connection_set_max_received_size(connection, 2 * busMessageLimit);
}

} // namespace

RemoteService::RemoteService(QDBusConnection bus) : m_bus(std::move(bus)) {}

RemoteService::~RemoteService() {
    withdraw();
    if (m_claimed)
        m_bus.unregisterService(RemoteNames::service);
}

void RemoteService::withdraw() {
    if (!m_remote)
        return;
    m_bus.unregisterObject(RemoteNames::path);
    m_remote.reset();
}

RemoteService::Claim RemoteService::claim() {
    if (!m_bus.isConnected() || !m_bus.interface()) {
        m_lastError = m_bus.lastError().message();
        return Claim::NoBus;
    }
    readLargeCallsWithoutPausing(m_bus);
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        m_bus.interface()->registerService(RemoteNames::service,
                                           QDBusConnectionInterface::DontQueueService,
                                           QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        m_lastError = reply.error().message();
        return Claim::NoBus;
    }
    if (reply.value() != QDBusConnectionInterface::ServiceRegistered)
        return Claim::Taken;
    m_claimed = true;
    return Claim::Claimed;
}

bool RemoteService::publish(AppWindows& windows) {
    if (!m_claimed)
        return false;
    m_remote =
        std::make_unique<BoardRemote>(windows.panel(), windows.run(), windows.broadcast(), m_bus);
    const bool registered = m_bus.registerObject(
        RemoteNames::path, m_remote.get(),
        QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableSignals |
            QDBusConnection::ExportNonScriptableProperties);
    if (!registered) {
        m_lastError = m_bus.lastError().message();
        m_remote.reset();
    }
    return registered;
}

QString RemoteService::secondInstanceMessage() {
    return QStringLiteral("ミルボアはすでに起動しています。\n"
                          "ひとつのデスクトップで動かせる運賃表示器はひとつだけです。");
}
