/*
 * Sends a generated sine through WavData::fromPcm16 and WavChunkLoader::load, then measures
 * length, pitch and level again on the SoundChunk that comes out. Bytes that are no complete WAV
 * file must give a null chunk. A separate test plays tones through SpeechChunk on the real audio
 * device and runs the event loop while it watches when their samples are let go.
 */
#include "sound/ui/WavChunkLoader.h"
#include "sound/core/AudioLibrary.h"
#include "sound/core/SoundChunk.h"
#include "sound/core/SpeechSettings.h"
#include "sound/core/WavData.h"
#include "sound/ui/AudioDevice.h"
#include "sound/ui/SpeechChunk.h"
#include "support/CaseName.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <QtMath>
#include <gtest/gtest.h>
#include <memory>

// The voices' WAV files made ready for the device by SDL's converter: the
// same length and the same pitch, on both channels, at the device's rate.

namespace {

constexpr int deviceRate = 44100;
constexpr double toneHz = 440.0;
constexpr double seconds = 1.5;

std::vector<qint16> sine(int rate, int channels) {
    std::vector<qint16> samples;
    const int frames = int(rate * seconds);
    for (int frame = 0; frame < frames; ++frame) {
        const auto value = qint16(std::lround(10000 * std::sin(2 * M_PI * toneHz * frame / rate)));
        // Each channel gets the same value, so stereo input also meets the later check that left
        // equals right.
        for (int channel = 0; channel < channels; ++channel)
            samples.push_back(value);
    }
    return samples;
}

// Upward zero crossings of one channel, over the whole sound: the pitch.
double pitchOf(const SoundChunk& chunk, int channels, int channel, int rate) {
    int crossings = 0;
    const size_t frames = chunk.sampleCount() / size_t(channels);
    for (size_t frame = 1; frame < frames; ++frame) {
        const int before = chunk.samples()[(frame - 1) * size_t(channels) + size_t(channel)];
        const int now = chunk.samples()[frame * size_t(channels) + size_t(channel)];
        // Zero counts as the upper side, so the run -5, 0, 5 is one crossing, not two.
        crossings += before < 0 && now >= 0 ? 1 : 0;
    }
    // At 44100 Hz, 1.5 s is 66150 frames with about 660 rises, and 660 * 44100 / 66150 gives 440.
    // One crossing more or less shifts the result by about 0.67 Hz, inside the 2 Hz the test
    // allows.
    return crossings * double(rate) / double(frames);
}

struct VoiceCase {
    const char* name;
    int rate;
    int channels;
};

class WavConversion : public ::testing::TestWithParam<VoiceCase> {};

TEST_P(WavConversion, KeepsLengthAndPitch) {
    const VoiceCase& c = GetParam();
    const AudioLibrary* sdl = AudioLibrary::get();
    ASSERT_NE(sdl, nullptr);
    const QByteArray wav = WavData::fromPcm16(sine(c.rate, c.channels), c.rate, c.channels);
    const std::unique_ptr<SoundChunk> chunk(WavChunkLoader::load(*sdl, wav, deviceRate, 2));
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->sampleCount() % 2, 0u) << "whole stereo frames";
    // sampleCount() counts both channels: 1.5 s at 44100 Hz is 132300 samples but 66150 frames.
    const double frames = double(chunk->sampleCount()) / 2;
    EXPECT_NEAR(frames / deviceRate, seconds, 0.01) << "length in seconds";
    EXPECT_NEAR(pitchOf(*chunk, 2, 0, deviceRate), toneHz, 2.0);
    EXPECT_NEAR(pitchOf(*chunk, 2, 1, deviceRate), toneHz, 2.0);
    int peak = 0;
    for (size_t i = 0; i < chunk->sampleCount(); ++i) {
        peak = std::max(peak, std::abs(int(chunk->samples()[i])));
        if (i % 2 == 1) {
            // An ASSERT, so the first mismatch ends the test instead of reporting thousands of
            // samples.
            ASSERT_EQ(chunk->samples()[i], chunk->samples()[i - 1]) << "mono on both sides";
        }
    }
    EXPECT_NEAR(peak, 10000, 300) << "the level is kept";
    EXPECT_EQ(chunk->volume(), SoundChunk::maxVolume);
}

// The rates cover a fractional step up (16000 to 44100), an exact doubling (22050), a step down
// (48000) and input already in the device's format.
INSTANTIATE_TEST_SUITE_P(Voices, WavConversion,
                         ::testing::Values(VoiceCase{"FliteAt16kHzMono", 16000, 1},
                                           VoiceCase{"EspeakAt22kHzMono", 22050, 1},
                                           VoiceCase{"OpenJTalkAt48kHzMono", 48000, 1},
                                           VoiceCase{"DeviceFormatStereo", deviceRate, 2}),
                         CaseName());

TEST(WavConversion, RefusesWhatIsNoWavFile) {
    const AudioLibrary* sdl = AudioLibrary::get();
    ASSERT_NE(sdl, nullptr);
    const QByteArray wav = WavData::fromPcm16(sine(16000, 1), 16000);
    // The explicit length 8 keeps the zero bytes, where a plain C string would end. The 30-byte
    // prefix stops before any sample data.
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("MThd\0\0\0\6", 8), wav.left(30), QByteArray(2000, 'x')}) {
        const std::unique_ptr<SoundChunk> chunk(WavChunkLoader::load(*sdl, bytes, deviceRate, 2));
        EXPECT_EQ(chunk, nullptr) << bytes.left(8).toHex().toStdString();
    }
}

} // namespace

// An announcement's samples go soon after it has played out, not when the
// next one comes minutes later; one still playing stays whole.
TEST(SpeechChunkLife, PlayedOutSpeechIsFreedAndPlayingSpeechKept) {
    // Qt allows one application object per process, so an existing one is used and a new one made
    // only when there is none.
    QCoreApplication* app = QCoreApplication::instance();
    std::unique_ptr<QCoreApplication> own;
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    if (!app)
        own = std::make_unique<QCoreApplication>(argc, argv);
    if (!AudioDevice::instance().open())
        GTEST_SKIP() << "no audio device";
    // A flat level will do, as only the duration counts here: 0.3 s makes 4800 samples.
    const auto tone = [](double length) {
        std::vector<qint16> samples(size_t(16000 * length), 3000);
        return WavData::fromPcm16(samples, 16000, 1);
    };
    SpeechChunk shortSpeech;
    shortSpeech.play(tone(0.3), SpeechSettings::maxVolume);
    ASSERT_TRUE(shortSpeech.holdsSamples());
    QElapsedTimer clock;
    clock.start();
    // The 5000 ms cap ends the wait if the samples are never freed.
    while (shortSpeech.holdsSamples() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(shortSpeech.holdsSamples()) << "still held " << clock.elapsed() << " ms on";
    // The tone's own 300 ms plus a second of grace.
    EXPECT_LT(clock.elapsed(), 0.3 * 1000 + 1000);

    SpeechChunk longSpeech;
    longSpeech.play(tone(3.0), SpeechSettings::maxVolume);
    // One second into a three-second tone, playback still has about two seconds to go.
    clock.restart();
    while (clock.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(longSpeech.isPlaying());
    EXPECT_TRUE(longSpeech.holdsSamples());
    longSpeech.release();
}
