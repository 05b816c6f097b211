/*
 * Plays decoded sounds on four mixer channels, taking their chunks from the cache. play() notes
 * the channel's generation and the sound's length, and waitForEnd() uses both to decide when that
 * sound is over. Only play() opens the device; the other calls do nothing, or report silence,
 * until it is open.
 */
#include "sound/SoundPlayer.h"

#include "sound/AudioDevice.h"
#include "sound/HeldWait.h"

#include <SDL_mixer.h>

namespace {
constexpr int playerChannels = 4;
// A margin beyond a sound's own length after which a synchronous wait ends
// anyway, so a stalled device can never hold the program for good.
constexpr int stallMarginMs = 2000;

bool isPlayerChannel(int channel) {
    return channel >= 0 && channel < playerChannels;
}
} // namespace

SoundPlayer& SoundPlayer::instance() {
    static SoundPlayer player;
    return player;
}

SoundPlayer::SoundPlayer() {
    // The device outlives the player, whose cache frees chunks on exit.
    AudioDevice::instance();
}

bool SoundPlayer::play(int channel, const QString& path) {
    if (!isPlayerChannel(channel) || !AudioDevice::instance().open())
        return false;
    // Halted before loading, so the channel falls silent even when the new file cannot be decoded.
    Mix_HaltChannel(channel);
    Mix_Chunk* chunk = m_cache.load(path);
    if (!chunk)
        return false;
    m_startGeneration[channel] = AudioDevice::instance().generation(channel);
    m_playingLengthMs[channel] = lengthMs(chunk);
    return Mix_PlayChannel(channel, chunk, 0) == channel;
}

void SoundPlayer::waitForEnd(int channel) {
    if (!isPlayerChannel(channel) || !AudioDevice::instance().isOpen())
        return;
    // A play() during the wait overwrites the field; the copy still identifies the sound being
    // waited for.
    const quint64 started = m_startGeneration[channel];
    HeldWait::until(
        [channel, started] {
            return AudioDevice::instance().generation(channel) != started ||
                   Mix_Playing(channel) == 0;
        },
        m_playingLengthMs[channel] + stallMarginMs);
}

void SoundPlayer::stop(int channel) {
    if (isPlayerChannel(channel) && AudioDevice::instance().isOpen())
        Mix_HaltChannel(channel);
}

void SoundPlayer::stopAll() {
    if (!AudioDevice::instance().isOpen())
        return;
    for (int channel = 0; channel < playerChannels; ++channel)
        Mix_HaltChannel(channel);
    // Follows the halts, so none of the four channels is still playing when the cache releases
    // chunks.
    m_cache.releaseRetired();
}

bool SoundPlayer::isPlaying(int channel) const {
    return isPlayerChannel(channel) && AudioDevice::instance().isOpen() &&
           Mix_Playing(channel) != 0;
}

int SoundPlayer::lengthMs(const Mix_Chunk* chunk) const {
    // 64-bit, because alen * 1000 passes 32 bits above about 4 MB. 88200 bytes at 176400 per
    // second give 500 ms.
    const qint64 bytesPerSecond = AudioDevice::instance().bytesPerSecond();
    return int(qint64(chunk->alen) * 1000 / qMax<qint64>(1, bytesPerSecond));
}
