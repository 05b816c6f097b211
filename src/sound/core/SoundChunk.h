#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

// One sound ready to play: signed 16-bit samples in the device's own rate
// and channel layout (frames interleaved), and the volume it plays at. The
// samples never change once made; the volume may change while it plays.
class SoundChunk {
public:
    static constexpr int maxVolume = 128;

    explicit SoundChunk(std::vector<std::int16_t> samples) : m_samples(std::move(samples)) {}
    // A copy of `bytes` bytes of such samples (an odd last byte is dropped).
    static SoundChunk* fromBytes(const void* bytes, size_t size);

    const std::int16_t* samples() const { return m_samples.data(); }
    size_t sampleCount() const { return m_samples.size(); }
    size_t bytes() const { return m_samples.size() * sizeof(std::int16_t); }

    int volume() const { return m_volume.load(std::memory_order_relaxed); }
    // Clamped to 0..maxVolume.
    void setVolume(int volume);

private:
    std::vector<std::int16_t> m_samples;
    std::atomic<int> m_volume{maxVolume};
};
