#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QTemporaryDir>
#include <list>
#include <memory>
#include <optional>

// Speech made ahead of the moment it is played, kept by the key of its
// request (SpeechRequest::key). The WAV files go to a private folder under
// the user's cache folder, removed with the cache, so that a long route
// costs disk rather than memory; where no such folder can be made they are
// kept in memory. Either way the total is bounded, and the speech used
// longest ago goes first. Safe to use from several threads.
//
// Each instance's folder is named after its process and holds a lock for
// as long as the instance lives, so that a board that crashed or was
// killed leaves nothing behind for good: the next cache made under the
// same folder removes it.
class SpeechCache {
public:
    struct Entry {
        QByteArray wav;
        QString reading;
    };

    // `folder` empty: under the user's cache folder.
    explicit SpeechCache(qint64 maxBytes = qint64(512) << 20, const QString& folder = QString());
    ~SpeechCache();
    SpeechCache(const SpeechCache&) = delete;
    SpeechCache& operator=(const SpeechCache&) = delete;

    bool contains(const QString& key) const;
    std::optional<Entry> find(const QString& key);
    void insert(const QString& key, const Entry& entry);
    qint64 bytes() const;
    int count() const;
    // Where the files are; empty when they are kept in memory.
    QString folder() const;

    // Removes from `base` the speech folders of caches whose process is
    // gone: only folders named as this class names them, only real
    // folders, only those whose process no longer runs and whose lock no
    // one holds. Returns how many went.
    static int removeLeftovers(const QString& base);

private:
    struct Stored {
        QString file;   // on disk, or
        QByteArray wav; // in memory
        QString reading;
        qint64 bytes = 0;
        std::list<QString>::iterator use;
    };

    void dropOldest();
    bool lockFolder();

    mutable QMutex m_lock;
    qint64 m_maxBytes;
    qint64 m_bytes = 0;
    std::unique_ptr<QTemporaryDir> m_folder;
    int m_lockFd = -1; // held while the folder is in use
    QHash<QString, Stored> m_entries;
    std::list<QString> m_uses; // most recently used first
    quint64 m_fileCount = 0;
};
