#include "sound/ui/AudioDevice.h"

#include "sound/core/MixerLibrary.h"

AudioDevice& AudioDevice::instance() {
    static AudioDevice device;
    return device;
}

AudioDevice::~AudioDevice() {
    if (m_state != State::Open)
        return;
    // No callback may count into an object that is going away.
    m_mixer->Mix_ChannelFinished(nullptr);
    m_mixer->Mix_CloseAudio();
    m_mixer->SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::open() {
    if (m_state != State::Unknown)
        return isOpen();
    m_state = State::Failed;
    const MixerLibrary* mix = MixerLibrary::get();
    if (!mix)
        return false;
    // The built-in Timidity with freepats decodes a MIDI file in a few
    // milliseconds to its exact length; FluidSynth reloads a large
    // soundfont for every file and pads seconds of silence.
    // SDL would take SIGINT and SIGTERM for itself and turn them into
    // events nobody reads: the program handles them (TerminationSignals).
    mix->SDL_SetHint("SDL_NO_SIGNAL_HANDLERS", "1");
    mix->SDL_SetHint("SDL_MIXER_DISABLE_FLUIDSYNTH", "1");
    if (mix->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (mix->Mix_OpenAudio(sampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        mix->SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mix->Mix_Init(MIX_INIT_MID);
    mix->Mix_AllocateChannels(channelCount);
    mix->Mix_ChannelFinished(&AudioDevice::onChannelFinished);
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    if (mix->Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        m_bytesPerSecond = frequency * channels * int(SDL_AUDIO_BITSIZE(format) / 8);
        m_frequency = frequency;
        m_format = format;
        m_outputChannels = channels;
    }
    m_mixer = mix;
    m_state = State::Open;
    return true;
}

quint64 AudioDevice::generation(int channel) const {
    if (channel < 0 || channel >= channelCount)
        return 0;
    return m_generations[size_t(channel)].load();
}

void AudioDevice::onChannelFinished(int channel) {
    if (channel < 0 || channel >= channelCount)
        return;
    instance().m_generations[size_t(channel)].fetch_add(1);
}
