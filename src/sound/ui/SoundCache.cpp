#include "sound/ui/SoundCache.h"

#include "sound/core/MixerLibrary.h"
#include "sound/ui/AudioDevice.h"

#include <QFileInfo>

SoundCache::Version SoundCache::versionOf(const QString& path) {
    const QFileInfo info(path);
    return Version{info.absoluteFilePath(), info.lastModified(), info.size()};
}

SoundCache::~SoundCache() {
    clear();
}

SoundCache::State SoundCache::find(const Version& version, Mix_Chunk** chunk) const {
    const auto found = m_entries.constFind(version.key);
    if (found == m_entries.cend() || !(found->version == version))
        return State::Unknown;
    *chunk = found->chunk;
    return found->chunk ? State::Playable : State::Unplayable;
}

void SoundCache::store(const Version& version, Mix_Chunk* chunk) {
    const auto found = m_entries.find(version.key);
    if (found != m_entries.end()) {
        if (found->chunk)
            m_retired.push_back(found->chunk);
        m_entries.erase(found);
    }
    m_entries.insert(version.key, Entry{version, chunk});
}

namespace {

// Chunks exist only once the device opened.
void freeChunk(Mix_Chunk* chunk) {
    AudioDevice::instance().mixer().Mix_FreeChunk(chunk);
}

} // namespace

void SoundCache::releaseRetired() {
    for (Mix_Chunk* chunk : m_retired)
        freeChunk(chunk);
    m_retired.clear();
}

void SoundCache::clear() {
    releaseRetired();
    for (const Entry& entry : std::as_const(m_entries)) {
        if (entry.chunk)
            freeChunk(entry.chunk);
    }
    m_entries.clear();
}
