#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class SoundChunk;

// The channels of the program's audio output and their mixing, without the
// device: the device's thread asks mix() for each buffer it sends out, the
// window thread starts and halts chunks on channels.
//
// Each channel plays one chunk at a time. Its samples are scaled by the
// chunk's volume (sample * volume / 128, truncated), added to what the
// channels before it put into the buffer and held inside the 16-bit range
// at each addition. A start, halt or switch is seen by the next buffer.
//
// Every chunk started ends exactly once, and then `finished` is called with
// its channel: on the device's thread when it has played out, on the
// caller's when it is halted, replaced or forgotten. It runs outside the
// mixer's lock, so it may call back into the mixer.
class ChannelMixer {
public:
    using Finished = std::function<void(int channel)>;
    // Sees each mixed buffer before it goes to the device. It runs inside
    // the mixer's lock: it must not call the mixer.
    using PostMix = void (*)(void* context, unsigned char* stream, int bytes);

    ChannelMixer(int channels, Finished finished);
    ChannelMixer(const ChannelMixer&) = delete;
    ChannelMixer& operator=(const ChannelMixer&) = delete;

    int channelCount() const { return int(m_channels.size()); }

    // Starts `chunk` from its beginning on `channel`, ending what played
    // there; it plays `loops` more times after the first (-1: until
    // halted). False for no such channel or no chunk.
    bool play(int channel, const SoundChunk* chunk, int loops = 0);
    void halt(int channel);
    // Halts every channel that plays `chunk`: before the chunk is freed.
    void forget(const SoundChunk* chunk);
    bool isPlaying(int channel) const;
    // The chunk `channel` plays, or nullptr.
    const SoundChunk* chunkOn(int channel) const;

    // Fills `out` with the next `sampleCount` samples of every channel.
    void mix(std::int16_t* out, size_t sampleCount);
    void setPostMix(PostMix postMix, void* context);

private:
    struct Channel {
        const SoundChunk* chunk = nullptr;
        size_t position = 0;
        int loopsLeft = 0;
    };
    bool isValid(int channel) const { return channel >= 0 && channel < channelCount(); }
    // Ends the chunk of `channel`, if any; true when there was one. Called
    // with the lock held.
    bool stopLocked(int channel);
    void mixChannel(Channel& channel, std::int16_t* out, size_t sampleCount);
    void report(const std::vector<int>& ended) const;

    const Finished m_finished;
    mutable std::mutex m_lock;
    std::vector<Channel> m_channels;
    PostMix m_postMix = nullptr;
    void* m_postMixContext = nullptr;
    // The device thread's list of channels ended in one buffer, kept so that
    // mixing never allocates.
    std::vector<int> m_ended;
};
