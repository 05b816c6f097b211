/*
 * Keeps decoded sounds under their absolute path and owns every chunk it hands out.
 */
#include "sound/SoundCache.h"

#include <QFile>
#include <QFileInfo>
#include <SDL_mixer.h>

SoundCache::~SoundCache() {
    clear();
}

Mix_Chunk* SoundCache::load(const QString& path) {
    const QFileInfo info(path);
    const QString key = info.absoluteFilePath();
    const QDateTime modified = info.lastModified();
    const qint64 size = info.size();
    auto found = m_entries.find(key);
    if (found != m_entries.end()) {
        if (found->modified == modified && found->size == size)
            return found->chunk;
        // The old chunk leaves the table as it is retired, so it is in one list only and clear()
        // frees it once.
        m_retired.push_back(found->chunk);
        m_entries.erase(found);
    }
    // A failed decoding is not stored, so the next call tries the file again.
    Mix_Chunk* chunk = Mix_LoadWAV(QFile::encodeName(path).constData());
    if (chunk)
        m_entries.insert(key, Entry{modified, size, chunk});
    return chunk;
}

void SoundCache::releaseRetired() {
    for (Mix_Chunk* chunk : m_retired)
        Mix_FreeChunk(chunk);
    m_retired.clear();
}

void SoundCache::clear() {
    releaseRetired();
    for (const Entry& entry : std::as_const(m_entries))
        Mix_FreeChunk(entry.chunk);
    m_entries.clear();
}
