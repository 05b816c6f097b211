/*
 * Mixes the chunks playing on a fixed set of channels into one 16-bit buffer and reports each
 * channel whose chunk ends. The lock guards the channel slots and the post-mix hook. Every path
 * collects what ended while holding the lock and calls report() after releasing it, because the
 * callback may call back into the mixer.
 */
#include "sound/core/ChannelMixer.h"

#include "sound/core/SoundChunk.h"

#include <algorithm>
#include <cstring>
#include <limits>

ChannelMixer::ChannelMixer(int channels, Finished finished)
    : m_finished(std::move(finished)), m_channels(size_t(std::max(0, channels))) {
    // One buffer can end each channel at most once, so this capacity is enough for every mix().
    m_ended.reserve(m_channels.size());
}

bool ChannelMixer::stopLocked(int channel) {
    Channel& state = m_channels[size_t(channel)];
    if (!state.chunk)
        return false;
    // Clears the slot without reporting; the caller does that once the lock is released.
    state = Channel{};
    return true;
}

void ChannelMixer::report(const std::vector<int>& ended) const {
    if (!m_finished)
        return;
    for (const int channel : ended)
        m_finished(channel);
}

bool ChannelMixer::play(int channel, const SoundChunk* chunk, int loops) {
    if (!isValid(channel) || !chunk)
        return false;
    bool replaced = false;
    {
        const std::lock_guard lock(m_lock);
        replaced = stopLocked(channel);
        m_channels[size_t(channel)] = Channel{chunk, 0, loops};
    }
    // The new chunk is already in place here, so a callback that asks chunkOn() does not see the
    // old one.
    if (replaced)
        report({channel});
    return true;
}

void ChannelMixer::halt(int channel) {
    if (!isValid(channel))
        return;
    bool stopped = false;
    {
        const std::lock_guard lock(m_lock);
        stopped = stopLocked(channel);
    }
    if (stopped)
        report({channel});
}

void ChannelMixer::forget(const SoundChunk* chunk) {
    std::vector<int> stopped;
    {
        const std::lock_guard lock(m_lock);
        for (int channel = 0; channel < channelCount(); ++channel) {
            if (m_channels[size_t(channel)].chunk == chunk && stopLocked(channel))
                stopped.push_back(channel);
        }
    }
    report(stopped);
}

bool ChannelMixer::isPlaying(int channel) const {
    return chunkOn(channel) != nullptr;
}

const SoundChunk* ChannelMixer::chunkOn(int channel) const {
    if (!isValid(channel))
        return nullptr;
    const std::lock_guard lock(m_lock);
    return m_channels[size_t(channel)].chunk;
}

void ChannelMixer::setPostMix(PostMix postMix, void* context) {
    const std::lock_guard lock(m_lock);
    m_postMix = postMix;
    m_postMixContext = context;
}

namespace {

// Adds `count` samples of `from` at `volume` into `into`, held inside the
// 16-bit range, as the device's own mixing does.
void addScaled(std::int16_t* into, const std::int16_t* from, size_t count, int volume) {
    // Only the adding is skipped: mixChannel() still moves the position, so a muted chunk ends on
    // time.
    if (volume <= 0)
        return;
    constexpr int lowest = std::numeric_limits<std::int16_t>::min();
    constexpr int highest = std::numeric_limits<std::int16_t>::max();
    for (size_t i = 0; i < count; ++i) {
        // With a maximum volume of 128, 30000 + 10000 * 64 / 128 gives 35000, which is held at
        // 32767.
        const int sum = int(into[i]) + int(from[i]) * volume / SoundChunk::maxVolume;
        into[i] = std::int16_t(std::clamp(sum, lowest, highest));
    }
}

} // namespace

void ChannelMixer::mixChannel(Channel& channel, std::int16_t* out, size_t sampleCount) {
    size_t done = 0;
    while (channel.chunk && done < sampleCount) {
        const SoundChunk& chunk = *channel.chunk;
        // Limited by both the buffer and the chunk. For a 600-sample chunk with one loop and a
        // 1024-sample buffer, the passes take 600 and then 424.
        const size_t take = std::min(sampleCount - done, chunk.sampleCount() - channel.position);
        addScaled(out + done, chunk.samples() + channel.position, take, chunk.volume());
        channel.position += take;
        done += take;
        if (channel.position < chunk.sampleCount())
            continue;
        // An empty chunk ends even when set to loop, since it would never fill the buffer and the
        // loop would not finish.
        if (channel.loopsLeft == 0 || chunk.sampleCount() == 0) {
            channel = Channel{};
            break;
        }
        channel.position = 0;
        // A count of -1 is never lowered, so such a chunk repeats until it is halted.
        if (channel.loopsLeft > 0)
            --channel.loopsLeft;
    }
}

void ChannelMixer::mix(std::int16_t* out, size_t sampleCount) {
    std::memset(out, 0, sampleCount * sizeof(std::int16_t));
    {
        const std::lock_guard lock(m_lock);
        // clear() keeps the reserved capacity, so the push_back below does not allocate.
        m_ended.clear();
        for (int index = 0; index < channelCount(); ++index) {
            Channel& channel = m_channels[size_t(index)];
            if (!channel.chunk)
                continue;
            mixChannel(channel, out, sampleCount);
            // The slot held a chunk before mixing, so an empty one now means it played out in this
            // buffer.
            if (!channel.chunk)
                m_ended.push_back(index);
        }
        if (m_postMix)
            m_postMix(m_postMixContext, reinterpret_cast<unsigned char*>(out),
                      int(sampleCount * sizeof(std::int16_t)));
    }
    // Read without the lock, as only mix() changes this list. A chunk started from the callback is
    // heard from the next buffer on.
    report(m_ended);
}
