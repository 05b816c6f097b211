// fareboard-remote: drives the fare board of this session from the command
// line, over the session bus.

#include "RemoteClient.h"
#include "RemoteCommand.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusSignature>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QStringList>
#include <cstdio>

namespace {

// The bus library's own types are registered lazily, partly on its own
// thread; on a busy machine a reply could be read before that finished and
// Qt printed "Trying to construct an instance of an invalid type" on the
// user's terminal. Registered here, before the first connection.
void registerBusTypes() {
    qRegisterMetaType<QDBusArgument>();
    qRegisterMetaType<QDBusVariant>();
    qRegisterMetaType<QDBusObjectPath>();
    qRegisterMetaType<QDBusSignature>();
    qRegisterMetaType<QDBusUnixFileDescriptor>();
    qRegisterMetaType<QDBusMessage>();
    qRegisterMetaType<QDBusError>();
}

// The tool speaks in its own Japanese lines; Qt's internal notes are not for
// the person at the terminal (FAREBOARD_REMOTE_DEBUG=1 shows them).
void quietQtNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg || qEnvironmentVariableIntValue("FAREBOARD_REMOTE_DEBUG") == 1)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(quietQtNotes);
    QCoreApplication app(argc, argv);
    QString error;
    const std::optional<RemoteCommand> command =
        RemoteCommand::parse(QCoreApplication::arguments().mid(1), &error);
    if (!command) {
        std::fprintf(stderr, "fareboard-remote: %s\n\n%s", error.toUtf8().constData(),
                     remoteUsageText);
        return RemoteExit::Usage;
    }
    // Answered here, before the bus is even looked for.
    if (command->printsOnly()) {
        std::fputs(command->printedText().toUtf8().constData(), stdout);
        return RemoteExit::Done;
    }
    registerBusTypes();
    RemoteClient client(QDBusConnection::sessionBus());
    return client.run(*command);
}
