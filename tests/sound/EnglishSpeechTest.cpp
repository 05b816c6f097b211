/*
 * Tests spoken English at three levels: a voice that turns text into samples, a route whose
 * announcements are synthesized ahead, and a broadcast that plays each one after its Japanese.
 * Work goes on while a test waits, so the signal spy is attached before the step it watches, and
 * the condition is checked again after HeldWait::until, which also returns when the time is up.
 * speechStarted carries the WAV data first and the text second.
 */
#include "MixProbe.h"
#include "support/TempDir.h"

#include "platform/core/Cp932.h"
#include "sound/core/EnglishVoice.h"
#include "sound/core/EspeakVoice.h"
#include "sound/core/KanaReader.h"
#include "sound/core/SpeechEngine.h"
#include "sound/core/SpeechSettings.h"
#include "sound/core/SpeechSynthesizer.h"
#include "sound/core/WavData.h"
#include "sound/ui/AudioDevice.h"
#include "sound/ui/Broadcast.h"
#include "sound/ui/EnglishSpeech.h"
#include "sound/ui/HeldWait.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The length of a mono 16-bit WAV file made by WavData, in milliseconds.
qint64 lengthMs(const QByteArray& wav) {
    constexpr qsizetype header = 44;
    // A shorter array may not reach the rate field read below, so it counts as no sound.
    if (wav.size() < header)
        return 0;
    const quint32 rate = qFromLittleEndian<quint32>(wav.constData() + 24);
    // Two bytes make a sample: 32044 bytes at a rate of 16000 hold 16000 samples, which is 1000
    // ms. A rate of zero gives 0 instead of a division by zero.
    return rate > 0 ? qint64(wav.size() - header) / 2 * 1000 / rate : 0;
}

const QStringList sampleStops = {QStringLiteral("駅前"), QStringLiteral("市役所前"),
                                 QStringLiteral("本町三丁目"), QStringLiteral("営業所")};

EnglishSpeech::Route sampleRoute() {
    EnglishSpeech::Route route;
    route.stopNames = sampleStops;
    route.givenNames = {QStringLiteral("Station")};
    route.announcements = {
        QStringLiteral("ご乗車ありがとうございます。"), QStringLiteral("次は、市役所前です。"),
        QStringLiteral("次は、本町三丁目です。"), QStringLiteral("次は、終点、営業所です。")};
    // One flag for each announcement: the greeting stays at stop 0, and the other three step to
    // stops 1, 2 and 3, the last being the end of the route.
    route.advanceFlags = {0, 1, 1, 1};
    route.englishTexts = {QStringLiteral("Thank you for riding with us."), {}, {}, {}};
    return route;
}

// The route's names come from the reading the voice gives them, and every
// announcement is synthesized ahead, each playing at once afterwards.
TEST(EnglishSpeech, WorksOutTheRouteAndSynthesizesItAhead) {
    EnglishSpeech english;
    QSignalSpy names(&english, &EnglishSpeech::namesReady);
    english.setRoute(sampleRoute());
    HeldWait::until([&english] { return english.allReady(); }, 30000);
    ASSERT_TRUE(english.allReady());
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(names[0][0].toStringList(),
              (QStringList{QStringLiteral("Station"), QStringLiteral("Shiyakusho-mae"),
                           QStringLiteral("Honmachi 3-chome"), QStringLiteral("Eigyosho")}));
    // Items count from 1 here, while the route's lists count from 0: item 2 is announcements[1],
    // which steps to stop 1.
    EXPECT_EQ(english.itemText(1), QStringLiteral("Thank you for riding with us."));
    EXPECT_EQ(english.itemText(2), QStringLiteral("The next stop is Shiyakusho-mae."));
    EXPECT_EQ(english.itemText(4), QStringLiteral("This is the last stop, Eigyosho."));
    ASSERT_FALSE(english.voiceName().isEmpty()) << "no English voice installed";

    QSignalSpy started(&english, &EnglishSpeech::speechStarted);
    // No wait follows this call, so the signal must come before speakItem returns. That works only
    // for speech already made.
    english.speakItem(2);
    ASSERT_EQ(started.size(), 1) << "a ready announcement plays at once";
    EXPECT_GT(lengthMs(started[0][0].toByteArray()), 1000);
    english.speakItem(0);
    EXPECT_EQ(started.size(), 1) << "nothing to say outside the route";
}

// A text not synthesized ahead is made first and plays when it is ready.
TEST(EnglishSpeech, AnAnnouncementNotReadyPlaysWhenItIs) {
    EnglishSpeech english;
    QSignalSpy started(&english, &EnglishSpeech::speechStarted);
    english.speak(QStringLiteral("Please hold on to the handrail."));
    // Busy already holds while the speech is being made, before it plays.
    EXPECT_TRUE(english.isBusy());
    HeldWait::until([&started] { return !started.isEmpty(); }, 10000);
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0][1].toString(), QStringLiteral("Please hold on to the handrail."));
    english.stop();
    EXPECT_FALSE(english.isBusy());
}

// Slower English is longer: the rate of the speech settings reaches the
// voice, with Flite and with espeak-ng where Flite is missing.
class EnglishVoiceRate : public ::testing::TestWithParam<EnglishVoice::Engine> {};

TEST_P(EnglishVoiceRate, SlowerIsLonger) {
    EnglishVoice voice(GetParam());
    // Without this check, a voice that fell back to the other engine could pass under the wrong
    // name.
    ASSERT_EQ(voice.engine(), GetParam());
    const auto never = [] { return false; };
    int rate = 0;
    const QString text = QStringLiteral("The next stop is Shiyakusho-mae.");
    const size_t normal = voice.synthesize(text, 100, never, &rate).size();
    ASSERT_GT(rate, 0);
    // The size counts samples and rate is samples per second, so more samples than rate means more
    // than a second.
    EXPECT_GT(normal, size_t(rate)) << "over a second";
    const size_t slow = voice.synthesize(text, 50, never, &rate).size();
    // Half the rate need not double the length exactly: 30000 samples at 100 must become more than
    // 45000 at 50.
    EXPECT_GT(slow, normal * 3 / 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, EnglishVoiceRate,
                         ::testing::Values(EnglishVoice::Engine::Flite,
                                           EnglishVoice::Engine::Espeak),
                         [](const auto& info) {
                             return info.param == EnglishVoice::Engine::Flite ? "Flite" : "Espeak";
                         });

// An engine the test tells when it is silent.
class BusyEngine : public SpeechEngine {
public:
    // Stays busy until the test clears the flag or stop is called, so the test decides how long
    // the Japanese lasts.
    void speak(const QString& text) override {
        spoken << text;
        busy = true;
    }
    void stop() override { busy = false; }
    // This engine sends no signal when it falls silent; the change shows only in this status.
    int status() const override { return busy ? 1 : 0; }
    void showSettings(QWidget*, const QString&) override {}

    QStringList spoken;
    bool busy = false;
};

// The English follows the Japanese and never cuts it; a stop drops it.
TEST(BroadcastEnglish, TheEnglishWaitsForTheJapaneseToEnd) {
    TempDir dir;
    dir.write("12tp.csv", *Cp932::encode(QString::fromUtf8("次は、市役所前です。,1,2\r\n"
                                                           "次は、本町三丁目です。,1,2\r\n")));
    // Borrowed: the factory hands the engine itself over to the broadcast, and this pointer is
    // null until the factory has run.
    BusyEngine* engine = nullptr;
    Broadcast::Dependencies wiring;
    wiring.speechSettingsFile = dir.path() + QStringLiteral("/speech.conf");
    wiring.engineFactory = [&engine]() -> std::unique_ptr<SpeechEngine> {
        auto made = std::make_unique<BusyEngine>();
        engine = made.get();
        return made;
    };
    Broadcast broadcast(std::move(wiring));
    broadcast.startSpeech();
    broadcast.loadRoute(dir.path(), QStringLiteral("12"));
    QSignalSpy names(&broadcast, &Broadcast::englishNamesReady);
    broadcast.setEnglishRoute(true, sampleStops, {}, Romaji::Labial::N);
    ASSERT_NE(broadcast.english(), nullptr);
    HeldWait::until([&broadcast] { return broadcast.english()->allReady(); }, 30000);
    ASSERT_EQ(names.size(), 1);
    QSignalSpy english(broadcast.english(), &EnglishSpeech::speechStarted);

    broadcast.forwardClicked();
    ASSERT_EQ(engine->spoken.size(), 1);
    // Nothing should happen here, so a passing run waits the full 300 ms, giving English that
    // starts too early time to show.
    HeldWait::until([&english] { return !english.isEmpty(); }, 300);
    EXPECT_TRUE(english.isEmpty()) << "the Japanese is still speaking";
    engine->busy = false;
    HeldWait::until([&english] { return !english.isEmpty(); }, 3000);
    ASSERT_EQ(english.size(), 1);
    EXPECT_EQ(english[0][1].toString(), QStringLiteral("The next stop is Shiyakusho-mae."));

    // A word of the voice outside the broadcast (the stop request's) waits
    // for the English too.
    ASSERT_TRUE(broadcast.english()->isBusy()) << "the English plays";
    // The Japanese engine is already silent, so only the playing English can hold this word back.
    broadcast.speakWhenQuiet(QStringLiteral("次、とまります。"), QStringLiteral("S4"));
    HeldWait::until([engine] { return engine->spoken.size() > 1; }, 300);
    EXPECT_EQ(engine->spoken.size(), 1) << "the English is not cut";
    HeldWait::until([engine] { return engine->spoken.size() > 1; }, 10000);
    ASSERT_EQ(engine->spoken.size(), 2);
    EXPECT_FALSE(broadcast.english()->isBusy());
    engine->busy = false;

    broadcast.forwardClicked();
    broadcast.stopClicked();
    // Silence is what lets waiting English start, so it is set after the stop to show that none
    // was left waiting.
    engine->busy = false;
    HeldWait::until([&english] { return english.size() > 1; }, 300);
    EXPECT_EQ(english.size(), 1) << "a stopped announcement has no English either";

    broadcast.setEnglishRoute(false, {}, {}, Romaji::Labial::N);
    EXPECT_EQ(broadcast.english(), nullptr);
    ASSERT_EQ(names.size(), 2);
    EXPECT_TRUE(names[1][0].toStringList().isEmpty());
}

} // namespace

namespace {

// The sample route with the real voices, as a passenger hears it: each
// stop in Japanese, then, once the Japanese has ended, in English.
TEST(BroadcastEnglish, TheSampleRouteSpeaksEachStopInJapaneseThenInEnglish) {
    TempDir config;
    Broadcast::Dependencies wiring;
    // The directory is new and empty, so no saved settings are found. With no engineFactory set,
    // the broadcast uses its own engine.
    wiring.speechSettingsFile = config.filePath(QStringLiteral("speech.conf"));
    Broadcast broadcast(std::move(wiring));
    broadcast.startSpeech();
    broadcast.loadRoute(QStringLiteral(FAREBOARD_SAMPLES_DIR), QStringLiteral("12"));
    ASSERT_TRUE(broadcast.isReady());
    QStringList stops;
    for (const char* name : {"駅前", "市役所前", "中央通り", "本町三丁目"})
        stops << QString::fromUtf8(name);
    broadcast.setEnglishRoute(true, stops, {}, Romaji::Labial::N);
    HeldWait::until([&broadcast] { return broadcast.english()->allReady(); }, 30000);
    ASSERT_TRUE(broadcast.english()->allReady());
    EXPECT_EQ(broadcast.english()->itemText(3), QStringLiteral("The next stop is Chuo-dori."));

    // How long the Japanese of item 3 lasts as the board's voice speaks it
    // at the same settings: Open JTalk where it is installed, else espeak-ng
    // (the engine holds the one espeak-ng voice; the library takes turns).
    const QString text = broadcast.items()[2].AnnounceText;
    SpeechSynthesizer openJTalk(false);
    const SpeechSynthesizer::Speech spoken =
        openJTalk.speak(text, SpeechSettings{}, [] { return false; });
    int sampleRate = spoken.sampleRate;
    std::vector<qint16> japanese = spoken.samples;
    // espeak-ng gets the kana reading instead of the written text, and its own sample rate
    // replaces the one from Open JTalk.
    if (!spoken.byOpenJTalk) {
        const KanaReader reader;
        japanese = EspeakVoice::synthesizeInVoice(
            "ja", reader.reading(text), SpeechSettings{}.rate, [] { return false; }, &sampleRate);
    }
    ASSERT_GT(sampleRate, 0);
    const qint64 japaneseMs = qint64(japanese.size()) * 1000 / sampleRate;
    ASSERT_GT(japaneseMs, 800);

    // Two steps and a stop leave the broadcast at item 2, so the next click starts item 3. The spy
    // and the clock are set up after them, so neither counts the earlier items.
    broadcast.forwardClicked();
    broadcast.forwardClicked();
    broadcast.stopClicked();
    QSignalSpy english(broadcast.english(), &EnglishSpeech::speechStarted);
    QElapsedTimer clock;
    clock.start();
    broadcast.forwardClicked();
    // The wait allows more time than the upper limit checked below, so English that is somewhat
    // late fails with its measured time, not as missing.
    HeldWait::until([&english] { return !english.isEmpty(); }, int(japaneseMs) + 5000);
    ASSERT_EQ(english.size(), 1);
    const qint64 englishAt = clock.elapsed();
    EXPECT_EQ(english[0][1].toString(), QStringLiteral("The next stop is Chuo-dori."));
    // With 2000 ms of Japanese, the English must start between 1800 and 3500 ms.
    EXPECT_GE(englishAt, japaneseMs * 9 / 10) << "after the Japanese, not over it";
    EXPECT_LE(englishAt, japaneseMs + 1500) << "and soon after it";
    MixProbe probe;
    // The signal alone does not show that anything sounds, so the output is measured too.
    EXPECT_GT(probe.peakOver(400), MixProbe::loudThreshold) << "the English is heard";
    broadcast.stopClicked();
}

} // namespace
