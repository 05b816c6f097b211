/*
 * Keeps one entry per absolute path, so find() answers only for the version last stored, and a
 * stored chunk stays here until releaseRetired() or clear() hands it to the audio device.
 */
#include "sound/ui/SoundCache.h"

#include "sound/ui/AudioDevice.h"

#include <QFileInfo>

SoundCache::Version SoundCache::versionOf(const QString& path) {
    const QFileInfo info(path);
    return Version{info.absoluteFilePath(), info.lastModified(), info.size()};
}

SoundCache::~SoundCache() {
    // The chunks are freed through AudioDevice, so the device has to outlive this cache.
    clear();
}

SoundCache::State SoundCache::find(const Version& version, SoundChunk** chunk) const {
    const auto found = m_entries.constFind(version.key);
    // A changed time or size gives Unknown and leaves `chunk` unwritten.
    if (found == m_entries.cend() || !(found->version == version))
        return State::Unknown;
    *chunk = found->chunk;
    return found->chunk ? State::Playable : State::Unplayable;
}

void SoundCache::store(const Version& version, SoundChunk* chunk) {
    const auto found = m_entries.find(version.key);
    if (found != m_entries.end()) {
        // An unplayable entry holds null and has nothing to retire.
        if (found->chunk)
            m_retired.push_back(found->chunk);
        m_entries.erase(found);
    }
    m_entries.insert(version.key, Entry{version, chunk});
}

void SoundCache::releaseRetired() {
    for (SoundChunk* chunk : m_retired)
        AudioDevice::instance().free(chunk);
    m_retired.clear();
}

void SoundCache::clear() {
    releaseRetired();
    for (const Entry& entry : std::as_const(m_entries)) {
        if (entry.chunk)
            AudioDevice::instance().free(entry.chunk);
    }
    m_entries.clear();
}
