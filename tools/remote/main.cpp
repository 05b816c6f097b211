// fareboard-remote: drives the fare board of this session from the command
// line, over the session bus.

#include "RemoteClient.h"
#include "RemoteCommand.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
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
    RemoteClient client(QDBusConnection::sessionBus());
    return client.run(*command);
}
