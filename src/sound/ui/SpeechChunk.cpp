/*
 * Holds at most one converted speech: play() frees the one before it, and a repeating timer, which
 * needs a running event loop, frees it once the speech channel no longer plays it.
 */
#include "sound/ui/SpeechChunk.h"

#include "sound/core/SoundChunk.h"
#include "sound/core/SpeechSettings.h"
#include "sound/ui/AudioDevice.h"

SpeechChunk::SpeechChunk() {
    m_endCheck.setInterval(endCheckMs);
    m_endCheck.callOnTimeout([this] { releaseIfPlayedOut(); });
}

void SpeechChunk::play(const QByteArray& wav, int volume) {
    AudioDevice& device = AudioDevice::instance();
    if (!device.open())
        return;
    release();
    // The converted speech keeps only what plays (see WavChunkLoader): an
    // announcement of a few seconds, not the converter's megabytes.
    m_chunk = device.chunkOfWav(wav);
    if (!m_chunk)
        return;
    // Multiplying first keeps the integer division from rounding volumes below the maximum to 0.
    m_chunk->setVolume(volume * SoundChunk::maxVolume / SpeechSettings::maxVolume);
    device.play(AudioDevice::speechChannel, m_chunk);
    m_endCheck.start();
}

void SpeechChunk::releaseIfPlayedOut() {
    if (!isPlaying())
        release();
}

void SpeechChunk::release() {
    m_endCheck.stop();
    if (!m_chunk)
        return;
    AudioDevice::instance().free(m_chunk);
    m_chunk = nullptr;
}

bool SpeechChunk::isPlaying() const {
    // Comparing the chunk itself matters because the channel may meanwhile be playing something
    // other than this speech.
    return m_chunk && AudioDevice::instance().chunkOn(AudioDevice::speechChannel) == m_chunk;
}
