#pragma once

#include <QLockFile>
#include <QString>

// Keeps a second board off the settings file this one uses, whether or not
// there is a session bus: a lock file "<settings file>.lock" beside it, held
// while the board runs. A board that was killed leaves the file, and the
// next start sees its process is gone and takes it over.
class SettingsLock {
public:
    enum class Result {
        Held,          // this board has the settings file to itself
        HeldElsewhere, // another running board uses the same settings file
        Unavailable,   // the lock cannot be made (a read-only folder): go on without
    };

    explicit SettingsLock(const QString& settingsPath);

    // Takes the lock, making the settings folder when needed; never waits.
    Result acquire();
    const QString& path() const { return m_path; }

    // What a second start is told when the settings file is in use.
    static QString heldElsewhereMessage(const QString& settingsPath);

private:
    QString m_settingsPath;
    QString m_path;
    QLockFile m_lock;
};
