#pragma once

#include <QtGlobal>
#include <array>
#include <atomic>

struct MixerLibrary;

// The program's one audio output, an SDL2_mixer device with a fixed set of
// mixer channels: the four sound-player channels and one for speech.
//
// The device is opened on first use, and the mixer library is loaded then.
// When no device can be opened, or the library is missing, every caller
// sees isOpen() false and plays nothing; the program runs on silently.
class AudioDevice {
public:
    // Mixer channels 0..3 belong to the sound player, this one to speech.
    static constexpr int speechChannel = 4;
    static constexpr int channelCount = 5;
    static constexpr int sampleRate = 44100;

    static AudioDevice& instance();

    // Opens the device once; later calls report the first outcome.
    bool open();
    bool isOpen() const { return m_state == State::Open; }
    // The mixer's functions; only while isOpen().
    const MixerLibrary& mixer() const { return *m_mixer; }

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

    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    // Runs on the audio thread, or on ours when a playing channel is
    // restarted: it may only count, never call the mixer or block.
    static void onChannelFinished(int channel);

    State m_state = State::Unknown;
    const MixerLibrary* m_mixer = nullptr;
    int m_bytesPerSecond = sampleRate * 4;
    int m_frequency = sampleRate;
    quint16 m_format = 0;
    int m_outputChannels = 2;
    std::array<std::atomic<quint64>, channelCount> m_generations{};
};
