#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <vector>

class SoundChunk;

// Decoded sounds by file path. A replay of an unchanged file (same
// modification time and size) costs no decoding, and a file found
// unplayable is not tried again until it changes. Chunks replaced by a
// newer decoding are kept until releaseRetired(), because another channel
// may still be playing them.
class SoundCache {
public:
    // One version of one file: its absolute path, modification time, size.
    struct Version {
        QString key;
        QDateTime modified;
        qint64 size = 0;
        bool operator==(const Version&) const = default;
    };
    static Version versionOf(const QString& path);

    enum class State { Unknown, Playable, Unplayable };

    SoundCache() = default;
    ~SoundCache();
    SoundCache(const SoundCache&) = delete;
    SoundCache& operator=(const SoundCache&) = delete;

    // What is known of that version; `chunk` is set for a playable one.
    State find(const Version& version, SoundChunk** chunk) const;
    // Keeps `chunk` (nullptr: unplayable) as that version of its file; an
    // older version's chunk is retired.
    void store(const Version& version, SoundChunk* chunk);
    // Frees replaced chunks; only when no channel plays them.
    void releaseRetired();
    // Frees everything; only when no channel plays.
    void clear();

private:
    struct Entry {
        Version version;
        SoundChunk* chunk = nullptr;
    };
    QHash<QString, Entry> m_entries;
    std::vector<SoundChunk*> m_retired;
};
