#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <vector>

struct Mix_Chunk;

// Decoded sounds by file path. A replay of an unchanged file (same
// modification time and size) costs no decoding; a changed file is decoded
// again. Chunks replaced by a newer decoding are kept until release(),
// because another channel may still be playing them.
class SoundCache {
public:
    SoundCache() = default;
    ~SoundCache();
    SoundCache(const SoundCache&) = delete;
    SoundCache& operator=(const SoundCache&) = delete;

    // The decoded sound of a WAV or MIDI file, or nullptr when the mixer
    // cannot decode it. Needs an open audio device.
    Mix_Chunk* load(const QString& path);
    // Frees replaced chunks; only when no channel plays them.
    void releaseRetired();
    // Frees everything; only when no channel plays.
    void clear();

private:
    struct Entry {
        QDateTime modified;
        qint64 size = 0;
        Mix_Chunk* chunk = nullptr;
    };
    QHash<QString, Entry> m_entries;
    std::vector<Mix_Chunk*> m_retired;
};
