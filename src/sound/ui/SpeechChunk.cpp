#include "sound/ui/SpeechChunk.h"

#include "sound/core/MixerLibrary.h"
#include "sound/core/SpeechSettings.h"
#include "sound/ui/AudioDevice.h"

namespace {

// The mixer converts a voice's samples to the device's rate and channels
// inside one buffer several times the size of the result, and keeps that
// buffer whole while the chunk lives: for an announcement of a few seconds
// megabytes the board never plays. Only what plays is kept.
void keepOnlyWhatPlays(const MixerLibrary& mix, Mix_Chunk* chunk) {
    if (chunk->allocated == 0 || chunk->alen == 0)
        return;
    if (void* fitted = mix.SDL_realloc(chunk->abuf, chunk->alen))
        chunk->abuf = static_cast<Uint8*>(fitted);
}

} // namespace

void SpeechChunk::play(const QByteArray& wav, int volume) {
    if (!AudioDevice::instance().open())
        return;
    release();
    const MixerLibrary& mix = AudioDevice::instance().mixer();
    m_chunk = mix.Mix_LoadWAV_RW(mix.SDL_RWFromConstMem(wav.constData(), int(wav.size())), 1);
    if (!m_chunk)
        return;
    keepOnlyWhatPlays(mix, m_chunk);
    mix.Mix_VolumeChunk(m_chunk, volume * MIX_MAX_VOLUME / SpeechSettings::maxVolume);
    mix.Mix_PlayChannel(AudioDevice::speechChannel, m_chunk, 0);
}

void SpeechChunk::release() {
    if (!m_chunk)
        return;
    // A chunk is only made on an open device.
    AudioDevice::instance().mixer().Mix_FreeChunk(m_chunk);
    m_chunk = nullptr;
}

bool SpeechChunk::isPlaying() const {
    const AudioDevice& device = AudioDevice::instance();
    return m_chunk && device.isOpen() &&
           device.mixer().Mix_GetChunk(AudioDevice::speechChannel) == m_chunk &&
           device.mixer().Mix_Playing(AudioDevice::speechChannel) != 0;
}
