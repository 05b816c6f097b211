#pragma once

#include "sound/core/ChannelMixer.h"

#include <QByteArray>
#include <QtGlobal>
#include <array>
#include <atomic>

class SoundChunk;
struct AudioLibrary;

// The program's one audio output: an SDL2 audio device fed by our own
// mixer (ChannelMixer) with a fixed set of channels, the four sound-player
// channels and one for speech.
//
// The device is opened on first use, and SDL is loaded then. When no device
// can be opened, or SDL is missing, every caller sees isOpen() false and
// plays nothing; the program runs on silently.
class AudioDevice {
public:
    // Mixer channels 0..3 belong to the sound player, this one to speech.
    static constexpr int speechChannel = 4;
    static constexpr int channelCount = 5;
    static constexpr int sampleRate = 44100;
    // Frames per device buffer: a start or halt is heard within one.
    static constexpr int bufferFrames = 1024;

    static AudioDevice& instance();

    // Opens the device once; later calls report the first outcome.
    bool open();
    bool isOpen() const { return m_state == State::Open; }

    // The channels; nothing starts before the device is open.
    bool play(int channel, const SoundChunk* chunk) {
        return isOpen() && m_mixer.play(channel, chunk);
    }
    void halt(int channel) { m_mixer.halt(channel); }
    bool isPlaying(int channel) const { return m_mixer.isPlaying(channel); }
    const SoundChunk* chunkOn(int channel) const { return m_mixer.chunkOn(channel); }
    // Halts the channels that play `chunk`, then deletes it.
    void free(SoundChunk* chunk);
    // A WAV file in memory converted to the device's format; nullptr when
    // the device is not open or the bytes are no WAV file SDL reads.
    SoundChunk* chunkOfWav(const QByteArray& wav) const;
    // Sees every buffer the device plays (for tests and benchmarks).
    void setPostMix(ChannelMixer::PostMix postMix, void* context) {
        m_mixer.setPostMix(postMix, context);
    }

    // Counts the times a channel stopped (finished or halted). A waiter
    // remembers the count when it starts and is done once it changes.
    quint64 generation(int channel) const;

    // Bytes per second of mixed output, for turning chunk sizes into time.
    int bytesPerSecond() const { return m_bytesPerSecond; }
    // The sample format of the open device: what sounds are decoded into.
    int frequency() const { return m_frequency; }
    quint16 format() const { return m_format; }
    int outputChannels() const { return m_outputChannels; }

private:
    enum class State { Unknown, Open, Failed };

    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    // Runs on the device's thread for every buffer.
    static void fill(void* device, quint8* stream, int bytes);
    // Runs on the device's thread, or on ours when a channel is halted or
    // restarted: it may only count, never block.
    void onChannelFinished(int channel);

    State m_state = State::Unknown;
    const AudioLibrary* m_sdl = nullptr;
    quint32 m_device = 0;
    int m_bytesPerSecond = sampleRate * 4;
    int m_frequency = sampleRate;
    quint16 m_format = 0;
    int m_outputChannels = 2;
    std::array<std::atomic<quint64>, channelCount> m_generations{};
    ChannelMixer m_mixer;
};
