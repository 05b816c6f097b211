#pragma once

#include "RemoteCommand.h"

#include <QDBusConnection>
#include <QObject>
#include <cstdio>

// Carries out one command against the board on the session bus and says
// the outcome: results on the standard output, reasons on the standard
// error, and the exit code.
class RemoteClient : public QObject {
    Q_OBJECT

public:
    explicit RemoteClient(QDBusConnection bus, QObject* parent = nullptr);

    // Returns the exit code; for Watch, only once the board has gone.
    int run(const RemoteCommand& command);

    // What the tool says when a call ends with the D-Bus error `name`: the
    // board's own refusals keep its (Japanese) `message`; for every other
    // error the tool has its own Japanese text, never the bus library's.
    struct Failure {
        int code;
        QString text;
    };
    static Failure failureFor(const QString& name, const QString& message);

private slots:
    void onStopChanged(int row, const QString& name);

private:
    bool boardRunning();
    int callMethod(const RemoteCommand& command);
    int status(bool json);
    int watch();
    int screenshot(const RemoteCommand& command);

    QDBusConnection m_bus;
};
