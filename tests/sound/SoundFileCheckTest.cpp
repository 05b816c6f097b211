#include "SoundFixtures.h"

#include "sound/core/SoundFileCheck.h"

#include <QtEndian>
#include <gtest/gtest.h>

using SoundFileCheck::Kind;

namespace {

// MIDI stores its numbers with the highest byte first, whatever the host does: be32(6) gives 00 00
// 00 06.
QByteArray be32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// RIFF sizes have the lowest byte first: le32(16) gives 10 00 00 00.
QByteArray le32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A MIDI header (format, tracks, division) and one track of `events`.
QByteArray midi(int format, int tracks, int division, const QByteArray& events) {
    // The 6 counts the three 16-bit fields that follow. With the 8 bytes before them the header is
    // 14 bytes long, which is where the NoTracks case cuts the file.
    QByteArray file = "MThd" + be32(6);
    file += char(format >> 8), file += char(format);
    file += char(tracks >> 8), file += char(tracks);
    file += char(division >> 8), file += char(division);
    // The track length is always the true one, so a case built here is wrong only in its header
    // fields or its events. The end of track is not added: the caller appends it or leaves it out
    // on purpose.
    return file + "MTrk" + be32(quint32(events.size())) + events;
}

const QByteArray endOfTrack = QByteArray::fromHex("00ff2f00");

// A wave file with a "fmt " chunk of (tag, channels, rate, block align,
// bits) and `dataBytes` of samples.
QByteArray wave(int tag, int channels, quint32 rate, int align, int bits, int dataBytes) {
    QByteArray fmt;
    fmt += char(tag), fmt += char(tag >> 8);
    fmt += char(channels), fmt += char(0);
    // The second number is the byte rate, derived from the first: 44100 frames of 4 bytes give
    // 176400.
    fmt += le32(rate) + le32(rate * quint32(align));
    fmt += char(align), fmt += char(align >> 8);
    fmt += char(bits), fmt += char(0);
    const QByteArray body = "WAVEfmt " + le32(16) + fmt + "data" + le32(quint32(dataBytes)) +
                            QByteArray(dataBytes, '\0');
    // The RIFF size leaves out its own 8 bytes: for 400 bytes of samples it is 4 + 24 + 8 + 400 =
    // 436.
    return "RIFF" + le32(quint32(body.size())) + body;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct CheckCase {
    const char* name;
    QByteArray bytes;
    Kind kind;
    bool playable;
};

class SoundFileCheckTable : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SoundFileCheckTable, RefusesWhatNoDecoderShouldSee) {
    const SoundFileCheck::Verdict verdict =
        SoundFileCheck::check(GetParam().bytes, GetParam().kind);
    EXPECT_EQ(verdict.playable, GetParam().playable) << verdict.why.toStdString();
    // A refusal must give a reason, and an accepted file must give none.
    EXPECT_EQ(verdict.why.isEmpty(), GetParam().playable);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SoundFileCheckTable,
    ::testing::Values(
        CheckCase{"OneNote", SoundFixtures::noteMidi(1500), Kind::Midi, true},
        CheckCase{"TrackClaimingGigabytes", SoundFixtures::midiTrackClaimingGigabytes(), Kind::Midi,
                  false},
        CheckCase{"HeaderLongerThanTheFile", "MThd" + be32(0x7FFFFFFF) + QByteArray(6, '\1'),
                  Kind::Midi, false},
        CheckCase{"NotMidiAtAll", QByteArray("RIFF....WAVE"), Kind::Midi, false},
        CheckCase{"NoTracks", midi(0, 0, 480, endOfTrack).left(14), Kind::Midi, false},
        CheckCase{"ZeroDivision", midi(0, 1, 0, endOfTrack), Kind::Midi, false},
        CheckCase{"FewerTracksThanTheHeaderSays", midi(1, 3, 480, endOfTrack), Kind::Midi, false},
        CheckCase{"EventCutByTheTrackEnd", midi(0, 1, 480, QByteArray::fromHex("00903c")),
                  Kind::Midi, false},
        // Found by fuzzing: the mixer reads on past such a track's chunk.
        CheckCase{"TrackWithoutItsEnd", midi(0, 1, 480, QByteArray::fromHex("00903c7f8740803c00")),
                  Kind::Midi, false},
        // Found by fuzzing: the mixer takes three bytes for any tempo, so a
        // shorter one hides the end of track from it and it reads on.
        CheckCase{"TempoOfTheWrongLength",
                  midi(0, 1, 480, QByteArray::fromHex("00ff5100") + endOfTrack), Kind::Midi, false},
        CheckCase{"DataWithoutAnyStatus",
                  midi(0, 1, 480, QByteArray::fromHex("003c7f") + endOfTrack), Kind::Midi, false},
        CheckCase{"RunningStatusIsFine",
                  midi(0, 1, 480, QByteArray::fromHex("00903c7f00407f8100903c00") + endOfTrack),
                  Kind::Midi, true},
        // Days of silence: the longest delta at the slowest tempo.
        CheckCase{"DaysOfSilence",
                  midi(0, 1, 1,
                       QByteArray::fromHex("00ff5103ffffff"
                                           "ffffff7f903c7f") +
                           endOfTrack),
                  Kind::Midi, false},
        CheckCase{"SmpteTimingWithinTheLength",
                  midi(0, 1, 0xE728, QByteArray::fromHex("00903c7f8740803c00") + endOfTrack),
                  Kind::Midi, true},
        // Found by fuzzing: one frame a second, which the mixer's MIDI
        // player reads as no ticks a quarter, decoded past 2 GB.
        CheckCase{"SmpteRateOfOneFrame",
                  midi(0, 1, 0xFFE0,
                       QByteArray::fromHex("00905464"
                                           "85a77f5400") +
                           endOfTrack),
                  Kind::Midi, false},
        // 40 frames at 25 a second are 38 s, but the mixer plays the ticks
        // as 40 quarter notes of 16.7 s each.
        CheckCase{"SmpteTimingSlowedByATempo",
                  midi(0, 1, 0xE728,
                       QByteArray::fromHex("00ff5103ffffff"
                                           "00903c7f"
                                           "82ac00803c00") +
                           endOfTrack),
                  Kind::Midi, false},
        CheckCase{"Tone", SoundFixtures::toneWav(4000, 300), Kind::Wave, true},
        CheckCase{"TruncatedDataKeepsWhatItHas", SoundFixtures::toneWav(4000, 300).chopped(1001),
                  Kind::Wave, true},
        // Found by fuzzing: the decoder allocates the 2.4 GB a cut file claims.
        CheckCase{"DataClaimingGigabytes",
                  SoundFixtures::toneWav(4000, 300).replace(40, 4, le32(0x91002B10u)), Kind::Wave,
                  false},
        CheckCase{"RateOfOneHertz", wave(1, 1, 1, 1, 8, 4000), Kind::Wave, false},
        CheckCase{"HoursAtALowRate", wave(1, 1, 8000, 1, 8, 8000 * 700), Kind::Wave, false},
        CheckCase{"UnknownEncoding", wave(0x55, 2, 44100, 4, 16, 400), Kind::Wave, false},
        CheckCase{"NoBlockAlign", wave(1, 2, 44100, 0, 16, 400), Kind::Wave, false},
        CheckCase{"NineChannels", wave(1, 9, 44100, 18, 16, 400), Kind::Wave, false},
        CheckCase{"DataBeforeFormat", "RIFF" + le32(12) + "WAVEdata" + le32(0), Kind::Wave, false},
        CheckCase{"ChunkLongerThanTheFile", "RIFF" + le32(20) + "WAVELIST" + le32(0xFFFFFF00u),
                  Kind::Wave, false},
        CheckCase{"MidiInAWaveName", SoundFixtures::noteMidi(500), Kind::Wave, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundFileCheck, MidiLengthFollowsTheTempoMap) {
    // 960 ticks at 480 a quarter: one second at 120 bpm, two at 60 bpm.
    const QByteArray fast = midi(0, 1, 480, QByteArray::fromHex("00903c7f8740803c00") + endOfTrack);
    // The delta 87 40 is 7 * 128 + 64 = 960 ticks.
    EXPECT_NEAR(SoundFileCheck::checkMidi(fast).seconds, 1.0, 0.01);
    // The tempo event sets 0f4240, or 1000000 microseconds a quarter, in place of the default
    // 500000.
    const QByteArray slow =
        midi(0, 1, 480, QByteArray::fromHex("00ff51030f424000903c7f8740803c00") + endOfTrack);
    EXPECT_NEAR(SoundFileCheck::checkMidi(slow).seconds, 2.0, 0.01);
    // The amplitude of 1 is nearly silent: the length comes from the amount of data, not from what
    // can be heard.
    EXPECT_NEAR(SoundFileCheck::checkWave(SoundFixtures::toneWav(1, 1500)).seconds, 1.5, 0.01);
}

} // namespace
