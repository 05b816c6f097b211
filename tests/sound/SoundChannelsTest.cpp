#include "MixProbe.h"
#include "SoundFixtures.h"
#include "support/TempDir.h"

#include "sound/core/SoundFileCheck.h"
#include "sound/ui/AudioDevice.h"
#include "sound/ui/HeldWait.h"
#include "sound/ui/SoundChannels.h"
#include "sound/ui/SoundDecoder.h"
#include "sound/ui/SoundMixer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

using SoundChannels::play;
using SoundChannels::stopAll;

namespace {

constexpr int quiet = 4000;
constexpr int loud = 12000;

// Short tones written into a scratch folder; every test starts and ends
// with all channels closed.
class SoundChannelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AudioDevice::instance().open()) << "the dummy audio driver must open";
        stopAll();
        m_quiet = m_dir.write("quiet.wav", SoundFixtures::toneWav(quiet, 2000));
        m_loud = m_dir.write("loud.wav", SoundFixtures::toneWav(loud, 2000));
        // Decoded once, so that later plays of them start at once.
        for (const QString& tone : {m_quiet, m_loud}) {
            play(tone, "S4", 0, 0);
            SoundMixer::instance().waitForStart(3);
        }
        stopAll();
    }
    void TearDown() override {
        stopAll();
        SoundDecoder::setBudget(SoundDecoder::Budget{});
    }

    static bool playing(const char* suffix) {
        return AudioDevice::instance().isPlaying(SoundChannel::channelOf(suffix));
    }
    // Whether the sound last given to the alias plays, once it is decoded.
    static bool started(const char* suffix) {
        return SoundMixer::instance().waitForStart(SoundChannel::channelOf(suffix));
    }

    TempDir m_dir;
    QString m_quiet;
    QString m_loud;
    MixProbe m_probe;
};

TEST_F(SoundChannelsTest, PlaysAWaveFileAsynchronously) {
    play(m_quiet, "S1", 0, 0);
    EXPECT_TRUE(playing("S1")) << "asynchronous play returns while the sound plays";
    EXPECT_NEAR(m_probe.peakOver(150), quiet, 50);
}

// A name that finds no plain file sends nothing: the sound already
// playing under the alias goes on.
struct MissingCase {
    const char* name;
    const char* file; // $DIR is the scratch folder
};

class MissingNameTest : public SoundChannelsTest,
                        public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingNameTest, LeavesThePlayingChannelPlaying) {
    m_dir.write(".hidden.wav", SoundFixtures::toneWav(loud, 500));
    play(m_quiet, "S2", 0, 0);
    play(QString::fromUtf8(GetParam().file).replace("$DIR", m_dir.path()), "S2", 0, 0);
    EXPECT_TRUE(playing("S2"));
    EXPECT_NEAR(m_probe.peakOver(150), quiet, 50);
}

INSTANTIATE_TEST_SUITE_P(Names, MissingNameTest,
                         ::testing::Values(MissingCase{"Empty", ""},
                                           MissingCase{"MissingFile", "$DIR/nothing.wav"},
                                           MissingCase{"Directory", "$DIR"},
                                           MissingCase{"HiddenFile", "$DIR/.hidden.wav"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The type comes from the last three characters, whatever their case.
struct TypeCase {
    const char* name;
    const char* file;
    bool plays;
};

class SoundTypeTest : public SoundChannelsTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(SoundTypeTest, ClosesTheChannelAndPlaysOnlyWaveAndMidi) {
    play(m_loud, "S3", 0, 0);
    const QString file = QString::fromLatin1(GetParam().file);
    const QByteArray bytes = file.endsWith("mid", Qt::CaseInsensitive)
                                 ? SoundFixtures::noteMidi(1500)
                                 : SoundFixtures::toneWav(quiet, 1500);
    play(m_dir.write(file, bytes), "S3", 0, 0);
    EXPECT_EQ(started("S3"), GetParam().plays);
    const int peak = m_probe.peakOver(300);
    if (GetParam().plays)
        EXPECT_GT(peak, MixProbe::loudThreshold);
    else
        EXPECT_EQ(peak, 0) << "the previous sound is silenced too";
    EXPECT_LT(peak, loud) << "the previous sound never goes on";
}

INSTANTIATE_TEST_SUITE_P(Types, SoundTypeTest,
                         ::testing::Values(TypeCase{"Mp3", "a.mp3", false},
                                           TypeCase{"NoExtension", "wav_", false},
                                           TypeCase{"MixedCaseWave", "A.WaV", true},
                                           TypeCase{"Midi", "x.mid", true},
                                           TypeCase{"UpperMidi", "Y.MID", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundTypeOf, TrimsBlanksAndIgnoresCase) {
    EXPECT_EQ(SoundChannel::typeOf("chime.wav"), SoundChannel::SoundType::Wave);
    EXPECT_EQ(SoundChannel::typeOf("a. WAV"), SoundChannel::SoundType::Wave);
    EXPECT_EQ(SoundChannel::typeOf("song.Mid"), SoundChannel::SoundType::Sequencer);
    EXPECT_EQ(SoundChannel::typeOf("song.midi"), SoundChannel::SoundType::None);
    EXPECT_EQ(SoundChannel::typeOf("av"), SoundChannel::SoundType::None);
}

TEST(SoundAlias, IsTheExecutableBaseNameAndTheSuffix) {
    EXPECT_EQ(SoundChannels::alias("S3"), QCoreApplication::applicationName() + "S3");
}

TEST_F(SoundChannelsTest, ReplayRestartsTheSameFileFromItsBeginning) {
    const QString shortTone = m_dir.write("short.wav", SoundFixtures::toneWav(quiet, 500, 1000));
    play(shortTone, "S1", 0, 0);
    ASSERT_TRUE(started("S1"));
    HeldWait::pause(350);
    play(shortTone, "S1", 0, 0);
    // 650 ms after the first start the first play would be silent by now.
    HeldWait::pause(250);
    EXPECT_NEAR(m_probe.peakOver(50), quiet, 50);
}

TEST_F(SoundChannelsTest, ChannelsPlayIndependently) {
    play(m_quiet, "S1", 0, 0);
    play(m_loud, "S2", 0, 0);
    EXPECT_NEAR(m_probe.peakOver(150), quiet + loud, 100);
    play(m_dir.write("b.mp3", QByteArray("x")), "S2", 0, 0);
    EXPECT_NEAR(m_probe.peakOver(150), quiet, 50);
}

TEST_F(SoundChannelsTest, SynchronousPlayReturnsAfterTheSoundAndThePause) {
    const QString tone = m_dir.write("sync.wav", SoundFixtures::toneWav(quiet, 300));
    int ticks = 0;
    QTimer painter;
    QObject::connect(&painter, &QTimer::timeout, [&] { ++ticks; });
    painter.start(20);
    QElapsedTimer clock;
    clock.start();
    play(tone, "S2", -1, 200);
    const qint64 elapsed = clock.elapsed();

    EXPECT_GE(elapsed, 480);
    EXPECT_FALSE(playing("S2"));
    // A loaded machine may run the 20 ms timer less often; a few ticks
    // prove that timers (and painting) went on during the wait.
    EXPECT_GE(ticks, 5) << "timers (and painting) go on during the wait";
}

TEST_F(SoundChannelsTest, StopAllSilencesEveryChannel) {
    play(m_quiet, "S1", 0, 0);
    play(m_quiet, "S2", 0, 0);
    play(m_loud, "S3", 0, 0);
    stopAll();
    for (const char* suffix : {"S1", "S2", "S3", "S4"})
        EXPECT_FALSE(playing(suffix)) << suffix;
    HeldWait::pause(60); // what was already mixed drains
    EXPECT_EQ(m_probe.peakOver(150), 0);
}

TEST_F(SoundChannelsTest, AChangedFileIsDecodedAgain) {
    const QString path = m_dir.write("changing.wav", SoundFixtures::toneWav(quiet, 1000));
    play(path, "S1", 0, 0);
    ASSERT_TRUE(started("S1"));
    EXPECT_NEAR(m_probe.peakOver(100), quiet, 50);
    m_dir.write("changing.wav", SoundFixtures::toneWav(loud, 1200));
    play(path, "S1", 0, 0);
    ASSERT_TRUE(started("S1"));
    EXPECT_NEAR(m_probe.peakOver(100), loud, 50);
}

// Sounds that cannot be played. The first play of one looks at it (off the
// window thread, within the decoding budget); the caller of a synchronous
// play goes on at once, and a later play of the same file does not even wait
// for that look.
struct UnplayableCase {
    const char* name;
    const char* file;
    QByteArray bytes;
};

class UnplayableSound : public SoundChannelsTest,
                        public ::testing::WithParamInterface<UnplayableCase> {};

TEST_P(UnplayableSound, IsNotWaitedForAndStaysSilent) {
    const QString path = m_dir.write(GetParam().file, GetParam().bytes);
    play(m_loud, "S2", 0, 0);
    QElapsedTimer clock;
    clock.start();
    play(path, "S2", -1, 0);
    EXPECT_LT(clock.elapsed(), 1500);
    EXPECT_FALSE(playing("S2")) << "the alias was closed and plays nothing";
    clock.restart();
    play(path, "S2", -1, 0);
    EXPECT_LT(clock.elapsed(), 50) << "known to be unplayable";
    EXPECT_EQ(m_probe.peakOver(100), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnplayableSound,
    ::testing::Values(UnplayableCase{"TrackClaimingGigabytes", "bomb.mid",
                                     SoundFixtures::midiTrackClaimingGigabytes()},
                      UnplayableCase{"MidiNamedWave", "song.wav", SoundFixtures::noteMidi(500)},
                      UnplayableCase{"TextNamedWave", "notes.wav", QByteArray("not a sound\r\n")},
                      UnplayableCase{"EmptyMidi", "empty.mid", QByteArray()},
                      UnplayableCase{"TruncatedHeader", "cut.mid",
                                     SoundFixtures::noteMidi(500).left(13)}),
    [](const auto& info) { return std::string(info.param.name); });

QStringList g_warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg)
        g_warnings << text;
}

TEST_F(SoundChannelsTest, AFileOverTheCapIsRefusedWithAMessage) {
    const QString path = m_dir.write("huge.wav", SoundFixtures::toneWav(quiet, 500));
    QFile file(path);
    ASSERT_TRUE(file.resize(SoundFileCheck::maxFileBytes + 1)); // sparse: costs no disk
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    play(path, "S1", -1, 0);
    qInstallMessageHandler(previous);
    EXPECT_FALSE(playing("S1"));
    ASSERT_EQ(g_warnings.size(), 1);
    EXPECT_TRUE(g_warnings[0].contains(path)) << g_warnings[0].toStdString();
    EXPECT_TRUE(g_warnings[0].contains(QStringLiteral("64 MB")));
}

TEST_F(SoundChannelsTest, ANewSoundDecodesOffTheWindowThread) {
    // Two minutes of MIDI take the decoder a while; the call that asked for
    // it returns at once and the sound starts when it is ready.
    const QString song = m_dir.write("long.mid", SoundFixtures::tuneMidi(120));
    QElapsedTimer clock;
    clock.start();
    play(song, "S1", 0, 0);
    EXPECT_LT(clock.elapsed(), 100);
    EXPECT_TRUE(started("S1"));
}

TEST_F(SoundChannelsTest, AChannelStoppedWhileItsSoundDecodesStaysSilent) {
    const QString song = m_dir.write("song.mid", SoundFixtures::noteMidi(3000));
    play(song, "S3", 0, 0);
    stopAll();
    HeldWait::pause(500); // long enough for the decoding to report back
    EXPECT_FALSE(playing("S3"));
    play(song, "S3", 0, 0);
    EXPECT_TRUE(playing("S3")) << "decoded meanwhile, so it starts at once";
}

// Without the decoding helper the program reads WAV files itself (through
// SDL, at the same level) but never loads the mixer for a MIDI file.
TEST_F(SoundChannelsTest, WithoutTheHelperOnlyWaveFilesPlay) {
    SoundDecoder::setProgram(QString());
    const QString tone = m_dir.write("alone.wav", SoundFixtures::toneWav(quiet, 1500));
    const QString song = m_dir.write("alone.mid", SoundFixtures::noteMidi(1500));
    play(tone, "S2", 0, 0);
    const bool toneStarted = started("S2");
    const int tonePeak = m_probe.peakOver(150);
    play(song, "S2", 0, 0);
    const bool songStarted = started("S2");
    SoundDecoder::setProgram(QStringLiteral(FAREBOARD_SOUND_DECODER));
    EXPECT_TRUE(toneStarted);
    EXPECT_NEAR(tonePeak, quiet, 50);
    EXPECT_FALSE(songStarted);
    EXPECT_FALSE(playing("S2"));
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("libSDL2_mixer"));
}

struct BudgetCase {
    const char* name;
    SoundDecoder::Budget budget;
};

class DecodingBudget : public SoundChannelsTest,
                       public ::testing::WithParamInterface<BudgetCase> {};

TEST_P(DecodingBudget, AbandonsTheDecodeAndTheCallerGoesOn) {
    SoundDecoder::setBudget(GetParam().budget);
    const QString song = m_dir.write("long.mid", SoundFixtures::tuneMidi(500));
    QElapsedTimer clock;
    clock.start();
    play(song, "S1", -1, 0);
    EXPECT_LT(clock.elapsed(), GetParam().budget.milliseconds + 1500);
    EXPECT_FALSE(playing("S1"));
    clock.restart();
    play(song, "S1", -1, 0);
    EXPECT_LT(clock.elapsed(), 50) << "remembered as unplayable";

    // Within the default budget a short song of the same kind plays.
    SoundDecoder::setBudget(SoundDecoder::Budget{});
    play(m_dir.write("short.mid", SoundFixtures::noteMidi(800)), "S1", 0, 0);
    EXPECT_TRUE(started("S1"));
}

INSTANTIATE_TEST_SUITE_P(
    Budgets, DecodingBudget,
    ::testing::Values(BudgetCase{"Time", SoundDecoder::Budget{20, qint64(1) << 30}},
                      BudgetCase{"Memory", SoundDecoder::Budget{20000, qint64(40) << 20}}),
    [](const auto& info) { return std::string(info.param.name); });

// Without any audio device the player stays silent and every call
// returns normally. Runs in a fresh process, where no device is open yet.
TEST(SoundChannelsWithoutDevice, IsSilentAndNeverFails) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    // Long enough that a synchronous play that waited for it would show.
    const int toneMs = 5000;
    const QString tone = dir.write("tone.wav", SoundFixtures::toneWav(4000, toneMs));
    EXPECT_EXIT(
        {
            qputenv("SDL_AUDIODRIVER", "no-such-driver");
            QElapsedTimer clock;
            clock.start();
            play(tone, "S1", -1, 0);
            play(tone, "S2", 0, 0);
            stopAll();
            std::exit(!AudioDevice::instance().isOpen() && clock.elapsed() < toneMs ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
