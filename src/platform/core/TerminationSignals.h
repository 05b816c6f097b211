#pragma once

#include <QObject>

class QSocketNotifier;

// The signals that ask the program to end: SIGTERM (a logout, a shutdown,
// `kill`), SIGINT (Ctrl+C in its terminal) and SIGHUP (its terminal went
// away). The handler only writes the signal's number into a pipe; the
// window thread reads it and emits `received`, so the program ends the way
// its own exit does, with the settings saved. Each handler is installed
// for one delivery: should that ending hang, the same signal again ends the
// process at once. One object at a time; its end puts the default actions
// back.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // False when the pipe or a handler could not be set up.
    bool isWatching() const { return m_notifier != nullptr; }

signals:
    void received(int signal);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
};
