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
    // Gives a chunk's samples back to whoever allocated them.
    using Release = void (*)(void* samples);

    // Takes `count` samples at `samples`, handed back with `release`: a
    // converted sound is kept in the buffer it was made in, never copied.
    SoundChunk(std::int16_t* samples, size_t count, Release release);
    explicit SoundChunk(const std::vector<std::int16_t>& samples);
    ~SoundChunk();
    SoundChunk(const SoundChunk&) = delete;
    SoundChunk& operator=(const SoundChunk&) = delete;
    // A copy of `size` bytes of such samples (an odd last byte is dropped);
    // nullptr when there is no memory for it.
    static SoundChunk* fromBytes(const void* bytes, size_t size);

    const std::int16_t* samples() const { return m_samples; }
    size_t sampleCount() const { return m_count; }
    size_t bytes() const { return m_count * sizeof(std::int16_t); }

    int volume() const { return m_volume.load(std::memory_order_relaxed); }
    // Clamped to 0..maxVolume.
    void setVolume(int volume);

private:
    std::int16_t* m_samples = nullptr;
    size_t m_count = 0;
    Release m_release = nullptr;
    std::atomic<int> m_volume{maxVolume};
};
