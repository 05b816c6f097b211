#pragma once

#include <QDBusConnection>
#include <QString>
#include <memory>

class BoardRemote;
class BoardRun;
class Broadcast;
class ControlPanel;

// The board's place on the user's session bus: one board per session. The
// name is claimed while the windows are made (see InstanceClaim) and waited
// for before any is shown, so a second start stops before it shows
// anything; the board itself is published once the windows exist.
class RemoteService {
public:
    enum class Claim {
        Claimed, // this process owns the name
        Taken,   // another board runs in this session
        NoBus    // no session bus: the board runs without remote control
    };

    explicit RemoteService(QDBusConnection bus = QDBusConnection::sessionBus());
    ~RemoteService();

    Claim claim();
    // Puts the board driven by `panel`, `run` and `broadcast` on the bus
    // under its path; after a successful claim.
    bool publish(ControlPanel& panel, BoardRun& run, const Broadcast& broadcast);
    // Takes the board off the bus; before the windows go.
    void withdraw();
    BoardRemote* remote() const { return m_remote.get(); }

    // The message of a second start, said before it ends.
    static QString secondInstanceMessage();
    // The reason the bus gave, for the standard error.
    QString lastError() const { return m_lastError; }

private:
    QDBusConnection m_bus;
    bool m_claimed = false;
    std::unique_ptr<BoardRemote> m_remote;
    QString m_lastError;
};
