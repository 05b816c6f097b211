/*
 * Runs the speech engine end to end: text or a recording goes in, and the checks look at the WAV
 * given out by speechStarted, the level MixProbe hears, and what status() and lastReading()
 * report. The fixture opens the audio device, starts the engine and connects the signal in that
 * order, so a test body begins with a running espeak-ng engine and an empty list of WAVs. Speech
 * is made after speak() has returned, so a test waits with HeldWait before it looks at a result.
 * The later tests build engines of their own, for playing a recording in a child process, for the
 * states before and during starting, and for the engine behind Broadcast.
 */
#include "MixProbe.h"
#include "SoundFixtures.h"
#include "support/TempDir.h"

#include "platform/ui/ModalDialog.h"
#include "sound/core/ReadingDictionary.h"
#include "sound/core/SpeechEngine.h"
#include "sound/ui/AudioDevice.h"
#include "sound/ui/Broadcast.h"
#include "sound/ui/BroadcastControls.h"
#include "sound/ui/HeldWait.h"
#include "sound/ui/JapaneseSpeechEngine.h"
#include "sound/ui/SpeechSettingsDialog.h"

#include <QComboBox>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Its length matters to the tests: the duration limits of 2 to 7 seconds and the check that a
// shorter text replaced it both rest on this sentence.
const char* const announcement = "次は、東京駅です。運賃は230円です。";

// The mono samples of a WAV file in memory (44-byte header).
std::vector<qint16> samplesOf(const QByteArray& wav) {
    // The array must hold at least the 44 header bytes, since the difference is turned into an
    // unsigned size. Two bytes make one sample: 44144 bytes give 22050 samples, one second at
    // espeak-ng's rate.
    std::vector<qint16> samples(size_t(wav.size() - 44) / 2);
    memcpy(samples.data(), wav.constData() + 44, samples.size() * 2);
    return samples;
}

// Squares are summed as doubles because a few loud samples would overflow an int. For the samples
// 3 and -3 the sum is 18, the mean 9 and the result 3. No samples give 0 instead of a division by
// zero.
double rms(const std::vector<qint16>& samples) {
    double sum = 0;
    for (qint16 s : samples)
        sum += double(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

// These tests follow the espeak-ng voice through the engine (22050 Hz);
// Open JTalk's own are in OpenJTalkTest.
QString espeakSettings(const TempDir& dir) {
    SpeechSettings settings;
    settings.engine = SpeechSettings::Engine::Espeak;
    const QString file = dir.filePath("speech.conf");
    // The file has to exist before the engine does, because the returned path goes straight into
    // the engine's constructor.
    settings.save(file);
    return file;
}

class SpeechEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The assertions are fatal: if the device or the engine does not come up, googletest skips
        // the test body, and no test waits for speech that cannot come.
        ASSERT_TRUE(AudioDevice::instance().open());
        ASSERT_TRUE(m_engine.start()) << "MeCab and espeak-ng must start";
        // WAVs are kept in the order they were announced, so m_wavs[0] is the first speech of a
        // test and m_wavs[1] the second.
        QObject::connect(&m_engine, &JapaneseSpeechEngine::speechStarted,
                         [this](const QByteArray& wav) { m_wavs << wav; });
    }
    // Waits with events running until speech has been heard.
    bool heardWithin(int ms) {
        // Forgets the peak of earlier sound; without this, a second call in the same test would
        // succeed at once on the speech before.
        m_probe.reset();
        HeldWait::until([this] { return m_probe.peak() > MixProbe::loudThreshold; }, ms);
        return m_probe.peak() > MixProbe::loudThreshold;
    }

    // Must stay above m_engine: members are built in the order of declaration, and the engine's
    // initializer writes its settings file into this folder.
    TempDir m_dir;
    JapaneseSpeechEngine m_engine{espeakSettings(m_dir)};
    MixProbe m_probe;
    QList<QByteArray> m_wavs;
};

// Global because a Qt message handler is a plain function pointer and cannot carry a list of its
// own.
QStringList g_warnings;

// Messages of other types are dropped while this handler is installed, so it is put in place only
// around the call under test.
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg)
        g_warnings << text;
}

TEST_F(SpeechEngineTest, AnOverlongAnnouncementIsCutWithAWarning) {
    // A broadcast line of 100 000 characters would keep the speech thread
    // busy for minutes; only its beginning is read and spoken.
    g_warnings.clear();
    // The handler is in place for speak() alone, so the warning has to be given before that call
    // returns, not later by the speech thread.
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    m_engine.speak(QString(100000, u'あ'));
    qInstallMessageHandler(previous);
    ASSERT_EQ(g_warnings.size(), 1);
    // The warning must name the limit of 2000 characters, so that whoever reads it can tell how
    // much was spoken.
    EXPECT_TRUE(g_warnings[0].contains(QStringLiteral("2000"))) << g_warnings[0].toStdString();
    // The wait is ten times that of the other tests, as 2000 characters are far more to synthesise
    // than one sentence.
    EXPECT_TRUE(heardWithin(30000));
    m_engine.stop();
}

TEST_F(SpeechEngineTest, SpeaksInTheBackgroundAndIsHeard) {
    EXPECT_EQ(m_engine.status(), 0);
    m_engine.speak(QString::fromUtf8(announcement));
    EXPECT_EQ(m_engine.status(), 1) << "speaking goes on after speak() returned";
    // No events have run since speak(), so a WAV in the list here could only have been made during
    // the call.
    EXPECT_TRUE(m_wavs.isEmpty()) << "synthesis never runs inside speak()";
    ASSERT_TRUE(heardWithin(3000));
    ASSERT_EQ(m_wavs.size(), 1);
    const std::vector<qint16> samples = samplesOf(m_wavs[0]);
    // The voice is mono, so samples and frames are the same: 66150 samples would be 3 seconds.
    const double seconds = double(samples.size()) / 22050;
    // Some 25 morae at the default rate: a few seconds, not a blip and
    // not digit-by-digit reading.
    EXPECT_GT(seconds, 2.0);
    EXPECT_LT(seconds, 7.0);
    EXPECT_GT(rms(samples), 500.0);
    // The WAV lasts over 2 seconds and has only just become audible, so the engine must still
    // count as speaking.
    EXPECT_EQ(m_engine.status(), 1);
}

TEST_F(SpeechEngineTest, StopCutsTheSpeech) {
    m_engine.speak(QString::fromUtf8(announcement));
    ASSERT_TRUE(heardWithin(3000));
    m_engine.stop();
    // Read without running events in between: stop() itself must bring the status back to 0.
    EXPECT_EQ(m_engine.status(), 0);
    HeldWait::pause(60); // what was already mixed drains
    // Exactly zero is asked for, not merely less than the loud threshold, so even a quiet
    // remainder of the speech would fail.
    EXPECT_EQ(m_probe.peakOver(200), 0);
    m_engine.stop(); // harmless when silent
    EXPECT_EQ(m_engine.status(), 0);
}

TEST_F(SpeechEngineTest, StopBeforeTheSynthesisEndsPlaysNothing) {
    m_engine.speak(QString::fromUtf8(announcement));
    m_engine.stop();
    // Events run for 400 ms, which gives a request that survived stop() the chance to show itself,
    // as sound here or as a WAV in the next check.
    EXPECT_FALSE(heardWithin(400));
    EXPECT_TRUE(m_wavs.isEmpty());
}

TEST_F(SpeechEngineTest, ANewSpeechReplacesTheOldOne) {
    m_engine.speak(QString::fromUtf8(announcement));
    m_engine.speak(QString::fromUtf8("駅前です。"));
    ASSERT_TRUE(heardWithin(3000));
    // Gives a late WAV of the first request time to arrive before the WAVs are counted.
    HeldWait::pause(100);
    ASSERT_EQ(m_wavs.size(), 1) << "the overtaken request is dropped";
    // Tells which text was spoken: the limit is 44100 samples or 2 seconds, and the long
    // announcement takes more than that.
    EXPECT_LT(samplesOf(m_wavs[0]).size(), size_t(22050 * 2));
}

TEST_F(SpeechEngineTest, FasterRateGivesShorterSpeech) {
    // Both settings objects differ from the defaults in the rate alone, so the difference in
    // length comes from the rate.
    SpeechSettings slow;
    slow.rate = 100;
    m_engine.setSettings(slow);
    m_engine.speak(QString::fromUtf8(announcement));
    ASSERT_TRUE(heardWithin(3000));
    SpeechSettings fast;
    fast.rate = 400;
    m_engine.setSettings(fast);
    m_engine.speak(QString::fromUtf8(announcement));
    // Waits for the second WAV and not for sound, because the first speech may still be loud in
    // the mix.
    HeldWait::until([this] { return m_wavs.size() == 2; }, 3000);
    ASSERT_EQ(m_wavs.size(), 2);
    // The rate goes up fourfold, but the speech only has to be less than half as long, since
    // pauses and rounding need not shrink in proportion.
    EXPECT_LT(m_wavs[1].size() * 2, m_wavs[0].size());
}

TEST_F(SpeechEngineTest, SettingsDialogIsOwnedTitledAndRemembered) {
    QWidget panel;
    QString title;
    QWidget* owner = nullptr;
    // The driver takes the user's place: it is handed the dialog, moves the sliders, and its
    // return value is the dialog's result.
    ModalDialog::setDriver([&](QDialog& dialog) {
        title = dialog.windowTitle();
        owner = dialog.parentWidget();
        auto& settings = static_cast<SpeechSettingsDialog&>(dialog);
        settings.rateSlider()->setValue(220);
        settings.pitchSlider()->setValue(30);
        settings.volumeSlider()->setValue(80);
        return int(QDialog::Accepted);
    });
    m_engine.showSettings(&panel, QString::fromUtf8("音声の調節"));
    // The driver holds references to this test's local variables, so it must be removed before
    // they go out of scope.
    ModalDialog::setDriver(nullptr);
    EXPECT_EQ(title, QString::fromUtf8("音声の調節"));
    EXPECT_EQ(owner, &panel);
    // Reads the file and not the engine, which proves that the accepted values were written to
    // disk.
    const SpeechSettings saved = SpeechSettings::load(m_dir.filePath("speech.conf"));
    EXPECT_EQ(saved.rate, 220);
    EXPECT_EQ(saved.pitch, 30);
    EXPECT_EQ(saved.volume, 80);
    // An engine that was never started already has the saved settings, so they are taken from the
    // file without start().
    EXPECT_EQ(JapaneseSpeechEngine(m_dir.filePath("speech.conf")).settings(), saved);
}

// The engine and the voice file: another .htsvoice is chosen through the
// program's file chooser, and both are kept in the voice settings.
TEST_F(SpeechEngineTest, TheDialogChoosesTheEngineAndAVoiceFile) {
    // The content is no voice at all; the test only needs a file that the chooser can select.
    const QString voice = m_dir.write("female.htsvoice", "not read here");
    QStringList filters;
    bool voiceRowEnabledForEspeak = true;
    // This driver is entered twice. The settings dialog comes first, and the click on its voice
    // button opens the file chooser, which calls the driver again before click() returns. The
    // dynamic_cast tells the two apart.
    ModalDialog::setDriver([&](QDialog& dialog) {
        if (auto* files = dynamic_cast<QFileDialog*>(&dialog)) {
            filters = files->nameFilters();
            files->setDirectory(m_dir.path());
            files->selectFile(voice);
            return int(QDialog::Accepted);
        }
        auto& settings = static_cast<SpeechSettingsDialog&>(dialog);
        EXPECT_EQ(settings.engineBox()->currentText(), QStringLiteral("espeak-ng"));
        // Has to be read before the engine is changed below, while espeak-ng is still selected.
        voiceRowEnabledForEspeak = settings.voiceFileButton()->isEnabled();
        settings.engineBox()->setCurrentIndex(
            settings.engineBox()->findData(int(SpeechSettings::Engine::OpenJTalk)));
        // Works only after the engine box was switched to Open JTalk: click() does nothing on a
        // disabled button.
        settings.voiceFileButton()->click();
        settings.adjustSize();
        settings.grab().save(QStringLiteral(FAREBOARD_BUILD_SCREENSHOT_DIR) +
                             QStringLiteral("/speech-settings.png"));
        return int(QDialog::Accepted);
    });
    // Made beforehand because saving a pixmap does not create missing folders.
    QDir().mkpath(QStringLiteral(FAREBOARD_BUILD_SCREENSHOT_DIR));
    m_engine.showSettings(nullptr, QString::fromUtf8("音声の調節"));
    ModalDialog::setDriver(nullptr);
    EXPECT_FALSE(voiceRowEnabledForEspeak) << "the voice file is Open JTalk's alone";
    EXPECT_EQ(filters, QStringList{QStringLiteral("HTS 音声ファイル(*.htsvoice)")});
    const SpeechSettings saved = SpeechSettings::load(m_dir.filePath("speech.conf"));
    EXPECT_EQ(saved.engine, SpeechSettings::Engine::OpenJTalk);
    EXPECT_EQ(saved.voiceFile, voice);
}

TEST_F(SpeechEngineTest, ACancelledDialogChangesNothing) {
    const SpeechSettings before = m_engine.settings();
    ModalDialog::setDriver([](QDialog& dialog) {
        // Moves a slider before rejecting; a dialog that wrote its changes straight into the
        // engine would be caught by the comparison below.
        static_cast<SpeechSettingsDialog&>(dialog).rateSlider()->setValue(400);
        return int(QDialog::Rejected);
    });
    m_engine.showSettings(nullptr, QString::fromUtf8("音声の調節"));
    ModalDialog::setDriver(nullptr);
    EXPECT_EQ(m_engine.settings(), before);
}

TEST_F(SpeechEngineTest, OperatorReadingsApplyFromTheNextSpeech) {
    const QString text = QString::fromUtf8("次は、川端橋です。");
    m_engine.speak(text);
    ASSERT_TRUE(heardWithin(3000));
    EXPECT_EQ(m_engine.lastReading().toStdString(), "ツギワ、カワバタキョーデス。");
    ReadingDictionary entries;
    entries.add(QString::fromUtf8("川端橋"), QString::fromUtf8("かわばたばし"));
    m_engine.setReadings(entries, QStringLiteral("川端橋"));
    m_engine.speak(text);
    // The second WAV is awaited so that lastReading() is asked about the second speech and not the
    // first.
    HeldWait::until([this] { return m_wavs.size() == 2; }, 3000);
    EXPECT_EQ(m_engine.lastReading().toStdString(), "ツギワ、カワバタバシデス。");
}

TEST_F(SpeechEngineTest, ARecordingThatIsNoWavFileIsSpokenInstead) {
    // Begins like a WAV file but has no valid chunks, so a check of the first four bytes alone
    // would wrongly accept it.
    const QString broken = m_dir.write("001.wav", "RIFF but nothing else");
    m_engine.playRecording(broken, QString::fromUtf8("駅前です。"));
    EXPECT_EQ(m_engine.status(), 1);
    ASSERT_TRUE(heardWithin(3000));
    // A reading exists only if the text was spoken; the test of a good recording expects an empty
    // one instead.
    EXPECT_EQ(m_engine.lastReading().toStdString(), "エキマエデス。");
}

// The recorded samples themselves reach the output, on the speech channel
// and at full volume. Runs in a fresh process whose device is SDL's disk
// driver, so the test reads what was played from the file.
TEST(SpeechEngineRecording, TheRecordedSamplesAreWhatIsPlayed) {
    // In this style the child is a newly executed process and not a bare fork, so it opens the
    // audio device itself, with the driver set in its own environment.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    constexpr int level = 6000;
    constexpr int loudMs = 500;
    const QString recording = dir.write("001.wav", SoundFixtures::toneWav(level, loudMs, 100));
    // The child runs this test again from the start, in a scratch folder
    // of its own: the parent's output file reaches it by the environment.
    if (qEnvironmentVariableIsEmpty("FAREBOARD_TEST_DISK_OUTPUT"))
        qputenv("FAREBOARD_TEST_DISK_OUTPUT", dir.filePath("output.raw").toUtf8());
    // In the parent this is the path just set; in the child it is the parent's path, although
    // `dir` is a different folder there.
    const QString output = qEnvironmentVariable("FAREBOARD_TEST_DISK_OUTPUT");
    EXPECT_EXIT(
        {
            qputenv("SDL_AUDIODRIVER", "disk");
            qputenv("SDL_DISKAUDIOFILE", output.toUtf8());
            JapaneseSpeechEngine engine(dir.filePath("speech.conf"));
            if (!engine.start() || !AudioDevice::instance().open())
                std::exit(2);
            engine.playRecording(recording, QString::fromUtf8("駅前です。"));
            HeldWait::until([&engine] { return engine.status() == 0; }, 5000);
            HeldWait::pause(100);
            std::exit(engine.status() == 0 && engine.lastReading().isEmpty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Cleared so that a repeated run in this process picks an output file in its own folder.
    qunsetenv("FAREBOARD_TEST_DISK_OUTPUT");
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    std::vector<qint16> samples(size_t(bytes.size()) / 2);
    memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    size_t recorded = 0;
    size_t other = 0;
    for (qint16 sample : samples) {
        // toneWav makes a square wave, so its loud samples are exactly 6000 or -6000. Any change
        // of volume or rate would move samples off that level and fail the count.
        if (std::abs(sample) == level)
            ++recorded;
        else if (std::abs(sample) > MixProbe::loudThreshold)
            ++other;
    }
    // At 44100 Hz, 500 ms are 22050 frames, and with two channels 44100 samples.
    const size_t loudSamples = size_t(AudioDevice::sampleRate) * loudMs / 1000 * 2; // stereo
    EXPECT_EQ(recorded, loudSamples) << "every recorded sample, once";
    EXPECT_EQ(other, 0u) << "nothing synthesised";
}

TEST(SpeechEngineUnstarted, StatusIsMinusOneAndSpeakIsHarmless) {
    JapaneseSpeechEngine engine(QStringLiteral("/nonexistent/speech.conf"));
    // -1 means not started, as distinct from 0 for silent and 1 for speaking; speak() and stop()
    // must not change it.
    EXPECT_EQ(engine.status(), -1);
    engine.speak(QStringLiteral("x"));
    engine.stop();
    EXPECT_EQ(engine.status(), -1);
}

// Started in the background, the engine answers at once and reports on
// this thread once MeCab and the voice are loaded; it speaks from then on.
TEST(SpeechEngineStart, InTheBackgroundReportsLaterThenSpeaks) {
    ASSERT_TRUE(AudioDevice::instance().open());
    TempDir dir;
    JapaneseSpeechEngine engine(dir.filePath("speech.conf"));
    // A list and not a flag, so that a report given twice would be noticed too.
    QList<bool> reports;
    engine.whenStarted([&reports](bool started) { reports << started; });
    EXPECT_TRUE(reports.isEmpty()) << "the report comes through the event loop";
    EXPECT_EQ(engine.status(), -1) << "not started yet";
    HeldWait::until([&reports] { return !reports.isEmpty(); }, 5000);
    ASSERT_EQ(reports, QList<bool>({true}));
    EXPECT_EQ(engine.status(), 0);
    engine.whenStarted([&reports](bool started) { reports << started; });
    EXPECT_EQ(reports, QList<bool>({true, true})) << "a started engine answers at once";

    QList<QByteArray> wavs;
    QObject::connect(&engine, &JapaneseSpeechEngine::speechStarted,
                     [&wavs](const QByteArray& wav) { wavs << wav; });
    engine.speak(QString::fromUtf8(announcement));
    HeldWait::until([&wavs] { return !wavs.isEmpty(); }, 5000);
    ASSERT_EQ(wavs.size(), 1);
    // The limit is lower than in the fixture's test because this engine runs on default settings,
    // not on those of espeakSettings().
    EXPECT_GT(rms(samplesOf(wavs[0])), 100.0);
}

// An engine dropped while it starts goes quietly: its report never comes.
TEST(SpeechEngineStart, DroppedWhileStartingReportsNothing) {
    TempDir dir;
    // Declared outside the block so that it outlives the engine, and a late report would still
    // have a valid variable to set.
    bool reported = false;
    {
        JapaneseSpeechEngine engine(dir.filePath("speech.conf"));
        engine.whenStarted([&reported](bool) { reported = true; });
    }
    // Runs events once the engine is gone, so a report left in the queue would be delivered now.
    HeldWait::pause(50);
    EXPECT_FALSE(reported);
}

// The sample route at a route setting: a readings.csv line changes what
// the real engine says from then on.
TEST(BroadcastWithRealEngine, AReadingsLineChangesTheSampleRouteAtTheNextRouteSetting) {
    TempDir dir;
    // The route is copied because readings.csv is later written beside it, which must not happen
    // in the samples folder.
    QFile::copy(QStringLiteral(FAREBOARD_SAMPLES_DIR "/12tp.csv"), dir.filePath("12tp.csv"));
    JapaneseSpeechEngine* engine = nullptr;
    Broadcast::Dependencies wiring;
    wiring.engineFactory = [&engine, &dir]() -> std::unique_ptr<SpeechEngine> {
        auto made = std::make_unique<JapaneseSpeechEngine>(dir.filePath("speech.conf"));
        // A plain pointer for watching only; the broadcast receives ownership through the return
        // value.
        engine = made.get();
        return made->start() ? std::move(made) : nullptr;
    };
    Broadcast broadcast(std::move(wiring));
    broadcast.startSpeech();
    ASSERT_NE(engine, nullptr);
    QStringList readings;
    QObject::connect(engine, &JapaneseSpeechEngine::speechStarted,
                     [&] { readings << engine->lastReading(); });
    const auto speakBridgeItem = [&] {
        broadcast.loadRoute(dir.path(), QStringLiteral("12"));
        broadcast.speakItem(12);
        // Taken after speakItem() but before events run, so the new reading is still to come and
        // will stand at this index.
        const qsizetype before = readings.size();
        HeldWait::until([&] { return readings.size() > before; }, 3000);
        // If the wait ran out, value() gives an empty string, and the comparison fails without an
        // index out of range.
        return readings.value(before).toStdString();
    };
    EXPECT_EQ(speakBridgeItem(), "ツギワ、カワバタキョーデス。");
    // The first call ran without this file; the second loads the route again, and that is when the
    // new line takes effect.
    dir.write("readings.csv", "川端橋,かわばたばし\n");
    EXPECT_EQ(speakBridgeItem(), "ツギワ、カワバタバシデス。");
}

// The real engine behind the broadcast block.
TEST(BroadcastWithRealEngine, InitSpeechMakesTheBlockAvailable) {
    // Sends Qt's standard locations to test folders, so the default dependencies below do not
    // touch the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    BroadcastControls block;
    Broadcast broadcast({});
    block.attach(broadcast);
    broadcast.startSpeech();
    EXPECT_TRUE(broadcast.speechStarting()) << "InitSpeech does not wait for the voice";
    // While the engine is starting, the block still shows the caption for unavailable speech; it
    // changes only when the start is finished.
    EXPECT_EQ(block.caption(), QString::fromUtf8("音合使用不可"));
    HeldWait::until([&broadcast] { return !broadcast.speechStarting(); }, 5000);
    EXPECT_TRUE(broadcast.speechAvailable());
    EXPECT_EQ(block.caption(), QString::fromUtf8("音合使用可"));
    EXPECT_TRUE(block.isEnabled());
}

} // namespace
