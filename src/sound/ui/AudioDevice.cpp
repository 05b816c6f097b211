#include "sound/ui/AudioDevice.h"

#include "sound/core/AudioLibrary.h"
#include "sound/core/SoundChunk.h"
#include "sound/ui/WavChunkLoader.h"

AudioDevice& AudioDevice::instance() {
    static AudioDevice device;
    return device;
}

AudioDevice::AudioDevice()
    : m_mixer(channelCount, [this](int channel) { onChannelFinished(channel); }) {}

AudioDevice::~AudioDevice() {
    if (m_state != State::Open)
        return;
    // Closing waits for the device's thread: nothing mixes into an object
    // that is going away.
    m_sdl->SDL_CloseAudioDevice(m_device);
    m_sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::open() {
    if (m_state != State::Unknown)
        return isOpen();
    m_state = State::Failed;
    const AudioLibrary* sdl = AudioLibrary::get();
    if (!sdl)
        return false;
    // SDL would take SIGINT and SIGTERM for itself and turn them into
    // events nobody reads: the program handles them (TerminationSignals).
    sdl->SDL_SetHint("SDL_NO_SIGNAL_HANDLERS", "1");
    if (sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = bufferFrames;
    wanted.callback = &AudioDevice::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Another rate is taken as the device offers it (sounds are made in
    // it); SDL converts any other sample format or channel count itself.
    const SDL_AudioDeviceID device =
        sdl->SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_frequency = obtained.freq;
    m_format = obtained.format;
    m_outputChannels = obtained.channels;
    m_bytesPerSecond = m_frequency * m_outputChannels * int(SDL_AUDIO_BITSIZE(m_format) / 8);
    m_sdl = sdl;
    m_device = device;
    m_state = State::Open;
    sdl->SDL_PauseAudioDevice(device, 0);
    return true;
}

void AudioDevice::free(SoundChunk* chunk) {
    if (!chunk)
        return;
    m_mixer.forget(chunk);
    delete chunk;
}

SoundChunk* AudioDevice::chunkOfWav(const QByteArray& wav) const {
    if (!isOpen())
        return nullptr;
    return WavChunkLoader::load(*m_sdl, wav, m_frequency, m_outputChannels);
}

void AudioDevice::fill(void* device, quint8* stream, int bytes) {
    static_cast<AudioDevice*>(device)->m_mixer.mix(reinterpret_cast<std::int16_t*>(stream),
                                                   size_t(bytes) / sizeof(std::int16_t));
}

quint64 AudioDevice::generation(int channel) const {
    if (channel < 0 || channel >= channelCount)
        return 0;
    return m_generations[size_t(channel)].load();
}

void AudioDevice::onChannelFinished(int channel) {
    if (channel < 0 || channel >= channelCount)
        return;
    m_generations[size_t(channel)].fetch_add(1);
}
