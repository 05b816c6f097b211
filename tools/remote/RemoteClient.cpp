/*
 * Carries out one parsed command over D-Bus, as a single blocking call or a lasting subscription,
 * and turns the outcome into an exit code. run() answers help without touching the bus, then asks
 * whether the board's name has an owner before it hands over to callMethod(), status() or watch().
 * The first two make one call and return, while watch() stays in the application's event loop
 * until the name loses its owner. Reasons for failure go through fail() to stderr, so stdout
 * carries only results.
 */
#include "RemoteClient.h"

#include "remote/RemoteNames.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

namespace {

// A route setting holds the board for its 3-second lamp test; the bus's own
// default (25 s) is generous enough, but say it here.
constexpr int callTimeoutMs = 30000;

void print(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    // Standard output to a pipe is normally block-buffered, so without the flush a program reading
    // from watch would get its lines late and in batches.
    std::fflush(stream);
}

// Hands back the code it was given, so that a caller can report and leave in one return statement.
int fail(int code, const QString& reason) {
    print(stderr, QStringLiteral("fareboard-remote: ") + reason + u'\n');
    return code;
}

QString noBoard() {
    return QStringLiteral("ミルボアが起動していません");
}

// Separates a board that is gone from one that answered with an error. These names mean that
// nobody owns the service name or that the connection is closed; other errors, a timeout included,
// become Refused in callMethod().
bool goneError(const QDBusMessage& reply) {
    const QString name = reply.errorName();
    return name == u"org.freedesktop.DBus.Error.ServiceUnknown" ||
           name == u"org.freedesktop.DBus.Error.NameHasNoOwner" ||
           name == u"org.freedesktop.DBus.Error.Disconnected";
}

} // namespace

RemoteClient::RemoteClient(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)) {}

int RemoteClient::run(const RemoteCommand& command) {
    if (command.kind == RemoteCommand::Kind::Help) {
        print(stdout, QString::fromUtf8(remoteUsageText));
        return RemoteExit::Done;
    }
    if (!boardRunning())
        return fail(RemoteExit::NoBoard, noBoard());
    switch (command.kind) {
    case RemoteCommand::Kind::Call:
        return callMethod(command);
    case RemoteCommand::Kind::Status:
        return status(command.json);
    case RemoteCommand::Kind::Watch:
        return watch();
    case RemoteCommand::Kind::Help:
        // Help has already returned above; the case keeps the switch complete over Kind.
        break;
    }
    return RemoteExit::Done;
}

bool RemoteClient::boardRunning() {
    if (!m_bus.isConnected() || !m_bus.interface())
        return false;
    return m_bus.interface()->isServiceRegistered(RemoteNames::service).value();
}

int RemoteClient::callMethod(const RemoteCommand& command) {
    QDBusMessage message = QDBusMessage::createMethodCall(RemoteNames::service, RemoteNames::path,
                                                          RemoteNames::interface, command.method);
    message.setArguments(command.arguments);
    // The board can leave after run() has checked for it, so the error is sorted again here: gone
    // gives 2, anything else gives 1 with the reply's own message.
    const QDBusMessage reply = m_bus.call(message, QDBus::Block, callTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage)
        return fail(goneError(reply) ? RemoteExit::NoBoard : RemoteExit::Refused,
                    goneError(reply) ? noBoard() : reply.errorMessage());
    return RemoteExit::Done;
}

int RemoteClient::status(bool json) {
    QDBusMessage message = QDBusMessage::createMethodCall(
        RemoteNames::service, RemoteNames::path, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("GetAll"));
    // GetAll takes the interface whose properties are wanted and answers with a map from property
    // name to value.
    message << QString(RemoteNames::interface);
    const QDBusReply<QVariantMap> reply = m_bus.call(message, QDBus::Block, callTimeoutMs);
    if (!reply.isValid())
        return fail(RemoteExit::NoBoard, noBoard());
    const QVariantMap values = reply.value();
    if (json) {
        print(
            stdout,
            QString::fromUtf8(
                QJsonDocument(QJsonObject::fromVariantMap(values)).toJson(QJsonDocument::Compact)) +
                u'\n');
        return RemoteExit::Done;
    }
    // A property absent from the map prints as an empty text or 0, because value() then yields an
    // invalid QVariant.
    print(stdout, QStringLiteral("route: %1\nsection: %2\nstop: %3\nname: %4\n")
                      .arg(values.value(QStringLiteral("Route")).toString())
                      .arg(values.value(QStringLiteral("Section")).toInt())
                      .arg(values.value(QStringLiteral("Stop")).toInt())
                      .arg(values.value(QStringLiteral("StopName")).toString()));
    return RemoteExit::Done;
}

int RemoteClient::watch() {
    m_bus.connect(RemoteNames::service, RemoteNames::path, RemoteNames::interface,
                  QStringLiteral("StopChanged"), this, SLOT(onStopChanged(int, QString)));
    // A local object is enough, since exec() below keeps this function's frame alive while
    // watching. It must exist before the second boardRunning(): a departure before that raises no
    // signal here, and exec() would wait on.
    QDBusServiceWatcher gone(RemoteNames::service, m_bus,
                             QDBusServiceWatcher::WatchForUnregistration);
    connect(&gone, &QDBusServiceWatcher::serviceUnregistered, qApp,
            [] { QCoreApplication::exit(RemoteExit::NoBoard); });
    // The board may have gone between the check and the subscription.
    if (!boardRunning())
        return fail(RemoteExit::NoBoard, noBoard());
    const int code = QCoreApplication::exec();
    if (code == RemoteExit::NoBoard)
        fail(code, QStringLiteral("ミルボアが終了しました"));
    return code;
}

// Runs from the event loop inside watch(). The tab keeps a name containing spaces in one field.
void RemoteClient::onStopChanged(int row, const QString& name) {
    print(stdout, QString::number(row) + u'\t' + name + u'\n');
}
