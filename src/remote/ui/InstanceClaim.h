#pragma once

#include "remote/ui/RemoteService.h"
#include "settings/core/SettingsLock.h"

#include <QString>
#include <memory>
#include <thread>

// The settings file's lock, then the board's name on the session bus, taken
// on a thread of their own while the window thread makes the windows: the
// lock waits on the disk, the name on the bus, neither needs the window
// thread. wait() is called before anything is shown or written, so a second
// board still stops before it shows a window; the name is asked for only
// once the lock is held, as when both were taken one after the other.
class InstanceClaim {
public:
    explicit InstanceClaim(const QString& settingsPath);
    ~InstanceClaim();
    InstanceClaim(const InstanceClaim&) = delete;
    InstanceClaim& operator=(const InstanceClaim&) = delete;

    struct Outcome {
        SettingsLock::Result lock = SettingsLock::Result::Unavailable;
        // Only asked when the lock is not held elsewhere.
        RemoteService::Claim bus = RemoteService::Claim::NoBus;
    };
    // Until both are taken (or refused).
    Outcome wait();
    const SettingsLock& lock() const { return *m_lock; }
    RemoteService& remote() { return *m_remote; }

private:
    std::unique_ptr<SettingsLock> m_lock;
    std::unique_ptr<RemoteService> m_remote;
    Outcome m_outcome;
    std::thread m_thread;
};
