#include "sound/core/SoundChunk.h"

#include <algorithm>
#include <cstring>

SoundChunk* SoundChunk::fromBytes(const void* bytes, size_t size) {
    std::vector<std::int16_t> samples(size / sizeof(std::int16_t));
    if (!samples.empty())
        std::memcpy(samples.data(), bytes, samples.size() * sizeof(std::int16_t));
    return new SoundChunk(std::move(samples));
}

void SoundChunk::setVolume(int volume) {
    m_volume.store(std::clamp(volume, 0, maxVolume), std::memory_order_relaxed);
}
