#include "sound/core/ChannelMixer.h"
#include "sound/core/SoundChunk.h"
#include "support/CaseName.h"

#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <thread>
#include <vector>

// The mixer without a device: what one buffer of the device would carry,
// and when the channels say they have ended.

namespace {

constexpr size_t bufferSamples = 1024 * 2; // one device buffer, stereo

std::unique_ptr<SoundChunk> constant(std::int16_t level, size_t samples, int volume = 128) {
    auto chunk = std::make_unique<SoundChunk>(std::vector<std::int16_t>(samples, level));
    chunk->setVolume(volume);
    return chunk;
}

// Counts the ends each channel reports.
struct Ends {
    std::map<int, int> byChannel;
    ChannelMixer::Finished handler() {
        return [this](int channel) { ++byChannel[channel]; };
    }
};

std::vector<std::int16_t> mixed(ChannelMixer& mixer, size_t samples = bufferSamples) {
    std::vector<std::int16_t> out(samples, 99); // whatever the device's buffer held before
    mixer.mix(out.data(), out.size());
    return out;
}

struct Layer {
    std::int16_t level;
    int volume;
};
struct MixCase {
    const char* name;
    std::vector<Layer> layers; // channel 0, 1, 2 …
    int expected;
};

class MixLevels : public ::testing::TestWithParam<MixCase> {};

// Each channel is scaled by its chunk's volume (truncated towards zero) and
// added to the channels before it, held in the 16-bit range at each
// addition: the levels the board has always played at.
TEST_P(MixLevels, ScalesAddsAndHoldsEachChannel) {
    const MixCase& c = GetParam();
    ChannelMixer mixer(5, nullptr);
    std::vector<std::unique_ptr<SoundChunk>> chunks;
    for (size_t channel = 0; channel < c.layers.size(); ++channel) {
        chunks.push_back(
            constant(c.layers[channel].level, bufferSamples, c.layers[channel].volume));
        ASSERT_TRUE(mixer.play(int(channel), chunks.back().get()));
    }
    const std::vector<std::int16_t> out = mixed(mixer);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], c.expected) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MixLevels,
    ::testing::Values(
        MixCase{"Silence", {}, 0}, MixCase{"OneAtFull", {{12000, 128}}, 12000},
        MixCase{"TwoWithVolumes", {{8000, 64}, {-3000, 32}}, 4000 - 750},
        MixCase{"VolumeTruncatesTowardsZero", {{3, 64}, {-3, 64}}, 1 - 1},
        MixCase{"NegativeTruncates", {{-5, 100}}, -3},
        MixCase{"ZeroVolumeIsSilent", {{20000, 0}}, 0},
        MixCase{"ClipsHigh", {{30000, 128}, {10000, 128}}, 32767},
        MixCase{"ClipsLow", {{-30000, 128}, {-10000, 128}}, -32768},
        // Held at each addition, not once at the end.
        MixCase{"ClipsAtEachAddition", {{30000, 128}, {10000, 128}, {-10000, 128}}, 22767},
        MixCase{"SpeechAndAllFour",
                {{1000, 128}, {1000, 128}, {1000, 128}, {1000, 128}, {2000, 64}},
                5000}),
    CaseName());

// A chunk shorter than a buffer plays once, then silence fills the buffer,
// and its end is told in that very buffer, once.
TEST(ChannelMixer, AChunkShorterThanABufferEndsInsideIt) {
    Ends ends;
    ChannelMixer mixer(2, ends.handler());
    const auto chunk = constant(7000, 200);
    ASSERT_TRUE(mixer.play(1, chunk.get()));
    EXPECT_TRUE(mixer.isPlaying(1));
    const std::vector<std::int16_t> out = mixed(mixer);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], i < 200 ? 7000 : 0) << "sample " << i;
    EXPECT_EQ(ends.byChannel[1], 1);
    EXPECT_FALSE(mixer.isPlaying(1));
    EXPECT_EQ(mixer.chunkOn(1), nullptr);
    mixed(mixer);
    EXPECT_EQ(ends.byChannel[1], 1) << "told once only";
}

// A long chunk goes on where the last buffer left it.
TEST(ChannelMixer, AChunkLongerThanABufferContinuesInTheNext) {
    Ends ends;
    ChannelMixer mixer(1, ends.handler());
    std::vector<std::int16_t> ramp(bufferSamples + 300);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = std::int16_t(i % 30000);
    SoundChunk chunk(ramp);
    mixer.play(0, &chunk);
    const std::vector<std::int16_t> first = mixed(mixer);
    EXPECT_EQ(ends.byChannel[0], 0);
    const std::vector<std::int16_t> second = mixed(mixer);
    EXPECT_EQ(first.back(), ramp[bufferSamples - 1]);
    EXPECT_EQ(second[0], ramp[bufferSamples]);
    EXPECT_EQ(second[299], ramp.back());
    EXPECT_EQ(second[300], 0);
    EXPECT_EQ(ends.byChannel[0], 1);
}

TEST(ChannelMixer, LoopsPlayTheChunkAgainWithoutAGap) {
    Ends ends;
    ChannelMixer mixer(1, ends.handler());
    const auto chunk = constant(500, 300);
    mixer.play(0, chunk.get(), 2);
    const std::vector<std::int16_t> out = mixed(mixer);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], i < 900 ? 500 : 0) << "sample " << i;
    EXPECT_EQ(ends.byChannel[0], 1);
}

// Every start ends exactly once, whichever way it ends; a halt of a silent
// channel tells nothing.
TEST(ChannelMixer, EveryStartEndsExactlyOnce) {
    Ends ends;
    ChannelMixer mixer(5, ends.handler());
    const auto a = constant(1000, bufferSamples * 4);
    const auto b = constant(2000, bufferSamples * 4);

    mixer.play(0, a.get());
    mixer.halt(0);
    EXPECT_EQ(ends.byChannel[0], 1) << "halted";
    mixer.halt(0);
    EXPECT_EQ(ends.byChannel[0], 1) << "a halt of a silent channel";

    mixer.play(1, a.get());
    mixer.play(1, b.get());
    EXPECT_EQ(ends.byChannel[1], 1) << "replaced";
    EXPECT_EQ(mixer.chunkOn(1), b.get());

    mixer.play(2, a.get());
    mixer.play(3, b.get());
    mixer.forget(a.get());
    EXPECT_EQ(ends.byChannel[2], 1) << "its chunk forgotten";
    EXPECT_EQ(ends.byChannel[3], 0) << "another chunk plays on";
    EXPECT_EQ(mixed(mixer)[0], 2000 + 2000) << "channels 1 and 3 play b";

    mixer.halt(1);
    mixer.halt(3);
    EXPECT_EQ(ends.byChannel[1], 2);
    EXPECT_EQ(ends.byChannel[3], 1);
    EXPECT_EQ(mixed(mixer)[0], 0) << "a halt is heard in the next buffer";
    EXPECT_EQ(ends.byChannel[4], 0);
}

TEST(ChannelMixer, RefusesNoChannelAndNoChunk) {
    Ends ends;
    ChannelMixer mixer(2, ends.handler());
    const auto chunk = constant(1000, 10);
    EXPECT_FALSE(mixer.play(2, chunk.get()));
    EXPECT_FALSE(mixer.play(-1, chunk.get()));
    EXPECT_FALSE(mixer.play(0, nullptr));
    EXPECT_FALSE(mixer.isPlaying(2));
    mixer.halt(7);
    EXPECT_TRUE(ends.byChannel.empty());
}

// The end is told outside the mixer's lock: whoever hears it may start
// the next sound at once.
TEST(ChannelMixer, TheEndHandlerMayPlayTheNextChunk) {
    const auto first = constant(1000, 100);
    const auto next = constant(3000, bufferSamples * 2);
    ChannelMixer* self = nullptr;
    int ends = 0;
    ChannelMixer mixer(1, [&](int channel) {
        if (++ends == 1)
            self->play(channel, next.get());
    });
    self = &mixer;
    mixer.play(0, first.get());
    mixed(mixer);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(mixer.chunkOn(0), next.get());
    EXPECT_EQ(mixed(mixer)[0], 3000);
}

TEST(ChannelMixer, ThePostMixSeesTheMixedBuffer) {
    ChannelMixer mixer(2, nullptr);
    const auto chunk = constant(1234, bufferSamples);
    mixer.play(0, chunk.get());
    int peak = 0;
    mixer.setPostMix(
        [](void* context, unsigned char* stream, int bytes) {
            const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
            for (int i = 0; i < bytes / 2; ++i)
                *static_cast<int*>(context) =
                    std::max(*static_cast<int*>(context), int(samples[i]));
        },
        &peak);
    mixed(mixer);
    EXPECT_EQ(peak, 1234);
    mixer.setPostMix(nullptr, nullptr);
    peak = 0;
    mixed(mixer);
    EXPECT_EQ(peak, 0);
}

// The device's thread mixes while the window's starts and halts: every
// start is told ended once, and (under the thread sanitizer) nothing is
// shared without the lock.
TEST(ChannelMixer, StartsAndHaltsWhileAnotherThreadMixes) {
    std::atomic<int> ends{0};
    ChannelMixer mixer(5, [&](int) { ++ends; });
    const auto shortChunk = constant(100, 64);
    const auto longChunk = constant(200, bufferSamples * 100);
    std::atomic<bool> running{true};
    std::thread device([&] {
        std::vector<std::int16_t> out(bufferSamples);
        while (running)
            mixer.mix(out.data(), out.size());
    });
    constexpr int starts = 2000;
    for (int i = 0; i < starts; ++i) {
        const int channel = i % 5;
        mixer.play(channel, i % 2 ? shortChunk.get() : longChunk.get());
        if (i % 3 == 0)
            mixer.halt(channel);
        (void)mixer.isPlaying(channel);
        (void)mixer.chunkOn(channel);
        if (i % 250 == 0)
            mixer.forget(longChunk.get());
    }
    for (int channel = 0; channel < 5; ++channel)
        mixer.halt(channel);
    running = false;
    device.join();
    EXPECT_EQ(ends.load(), starts);
}

} // namespace
