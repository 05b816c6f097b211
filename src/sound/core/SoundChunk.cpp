/*
 * Keeps a sample buffer together with the function that frees it: the copying paths allocate with
 * malloc and so pair it with std::free, while the pointer constructor adopts the caller's buffer
 * and release function.
 */
#include "sound/core/SoundChunk.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::int16_t* copyOf(const void* bytes, size_t count) {
    // At least one byte, so that an empty sound still has a buffer of its own.
    auto* samples =
        static_cast<std::int16_t*>(std::malloc(std::max<size_t>(1, count * sizeof(std::int16_t))));
    // A failed allocation is passed on as null, which the vector constructor turns into
    // std::bad_alloc and fromBytes() into nullptr.
    if (samples && count > 0)
        std::memcpy(samples, bytes, count * sizeof(std::int16_t));
    return samples;
}

} // namespace

SoundChunk::SoundChunk(std::int16_t* samples, size_t count, Release release)
    : m_samples(samples), m_count(count), m_release(release) {}

SoundChunk::SoundChunk(const std::vector<std::int16_t>& samples)
    : m_samples(copyOf(samples.data(), samples.size())), m_count(samples.size()),
      m_release(&std::free) {
    if (!m_samples)
        throw std::bad_alloc();
}

SoundChunk::~SoundChunk() {
    if (m_release)
        m_release(m_samples);
}

SoundChunk* SoundChunk::fromBytes(const void* bytes, size_t size) {
    const size_t count = size / sizeof(std::int16_t);
    std::int16_t* samples = copyOf(bytes, count);
    return samples ? new SoundChunk(samples, count, &std::free) : nullptr;
}

void SoundChunk::setVolume(int volume) {
    // Relaxed order is enough because the volume stands alone: no other data is published through
    // it.
    m_volume.store(std::clamp(volume, 0, maxVolume), std::memory_order_relaxed);
}
