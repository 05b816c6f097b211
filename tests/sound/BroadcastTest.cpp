#include "MixProbe.h"
#include "SoundFixtures.h"
#include "support/CaseName.h"
#include "support/Screenshots.h"
#include "support/TempDir.h"

#include "platform/core/Cp932.h"
#include "platform/core/InputHold.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "sound/core/ReadingDictionary.h"
#include "sound/core/SpeechEngine.h"
#include "sound/ui/AudioDevice.h"
#include "sound/ui/Broadcast.h"
#include "sound/ui/BroadcastControls.h"
#include "sound/ui/HeldWait.h"
#include "sound/ui/SoundChannels.h"
#include "sound/ui/SoundMixer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <utility>

namespace {

// What the broadcast asked of its speech engine.
struct SpeechLog {
    QStringList spoken;
    QList<qint64> spokenAtMs; // since the log's clock started
    // Whether the fixed pre-broadcast sound (channel S3) was still playing
    // when each text was handed to the engine.
    QList<bool> fixedSoundPlaying;
    int stops = 0;
    QString dialogTitle;
    QWidget* dialogOwner = nullptr;
    QElapsedTimer clock;
    // The operator's reading entries last handed over, and how often.
    ReadingDictionary readings;
    int readingLoads = 0;
    QStringList recordings; // recorded files played in place of a text
    // The engine says it is speaking (status 1) while this is set.
    bool speaking = false;
    // Whether the stop request's chime (channel S4) was playing when each
    // text was handed to the engine.
    QList<bool> chimePlaying;
};

class RecordingEngine : public SpeechEngine {
public:
    explicit RecordingEngine(SpeechLog& log) : m_log(log) {}
    void speak(const QString& text) override {
        m_log.spoken << text;
        m_log.spokenAtMs << m_log.clock.elapsed();
        m_log.fixedSoundPlaying << AudioDevice::instance().isPlaying(
            SoundChannel::channelOf(QStringLiteral("S3")));
        m_log.chimePlaying << SoundChannels::isPlaying(QStringLiteral("S4"));
    }
    void stop() override { ++m_log.stops; }
    int status() const override { return m_log.speaking ? 1 : 0; }
    void showSettings(QWidget* owner, const QString& title) override {
        m_log.dialogOwner = owner;
        m_log.dialogTitle = title;
    }
    void setReadings(const ReadingDictionary& entries, const QString&) override {
        m_log.readings = entries;
        ++m_log.readingLoads;
    }
    void playRecording(const QString& wavFile, const QString& text) override {
        m_log.recordings << QFileInfo(wavFile).fileName() + u'=' + text;
    }

private:
    SpeechLog& m_log;
};

// An engine that starts in the background: it reports through `report`
// when the test says so.
class LateStartingEngine : public RecordingEngine {
public:
    LateStartingEngine(SpeechLog& log, std::function<void(bool started)>& report)
        : RecordingEngine(log), m_report(report) {}
    void whenStarted(std::function<void(bool started)> done) override {
        m_report = std::move(done);
    }

private:
    std::function<void(bool started)>& m_report;
};

// Pre-broadcast sounds of distinct levels, so the mix tells which one
// played: the fixed sound, then the sounds of flags 1, 2 and 3.
constexpr int fixedLevel = 1000;
constexpr int flagLevels[3] = {2000, 4000, 8000};

class BroadcastTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AudioDevice::instance().open());
        SoundChannels::stopAll();
        m_choice.fixedSound = m_dir.write("fixed.wav", SoundFixtures::toneWav(fixedLevel, 1500));
        for (int i = 0; i < 3; ++i) {
            m_choice.flagSounds[i] = m_dir.write(QString("flag%1.wav").arg(i + 1),
                                                 SoundFixtures::toneWav(flagLevels[i], 1500));
        }
        // Decoded once beforehand, so that the steps play them at once.
        for (const QString& sound : {m_choice.fixedSound, m_choice.flagSounds[0],
                                     m_choice.flagSounds[1], m_choice.flagSounds[2]}) {
            SoundChannels::play(sound, "S4", 0, 0);
            SoundMixer::instance().waitForStart(SoundChannel::channelOf("S4"));
        }
        SoundChannels::stopAll();
        m_choice.synchronous = false;
        m_log.clock.start();
        makeBroadcast(2000);
    }
    void TearDown() override {
        m_broadcast.reset();
        SoundChannels::stopAll();
    }

    // A route setting waits up to `startWaitMs` for an engine that starts.
    void makeBroadcast(int startWaitMs) {
        Broadcast::Dependencies wiring;
        wiring.soundChoice = [this] { return m_choice; };
        wiring.stepStop = [this](int forward) { m_steps << forward; };
        wiring.engineFactory = [this]() -> std::unique_ptr<SpeechEngine> {
            ++m_enginesMade;
            if (!m_engineCanStart)
                return nullptr;
            if (m_engineStartsLate)
                return std::make_unique<LateStartingEngine>(m_log, m_startReport);
            return std::make_unique<RecordingEngine>(m_log);
        };
        wiring.osName = [this] { return m_osName; };
        wiring.speechStartWaitMs = startWaitMs;
        m_broadcast = std::make_unique<Broadcast>(std::move(wiring));
        m_block.attach(*m_broadcast);
        m_broadcast->startSpeech();
    }
    // The late engine made last reports that it has started, or not.
    void reportStart(bool started) { std::exchange(m_startReport, {})(started); }

    // Writes route 12's broadcast file of `count` lines "item N" with the
    // given advance and sound flags (the last value repeats).
    void load(int count, QList<int> advance = {0}, QList<int> sound = {0}) {
        QString text;
        for (int i = 0; i < count; ++i) {
            text += QString("item %1,%2,%3\r\n")
                        .arg(i + 1)
                        .arg(advance.value(i, advance.last()))
                        .arg(sound.value(i, sound.last()));
        }
        m_dir.write("12tp.csv", *Cp932::encode(text));
        m_broadcast->loadRoute(m_dir.path(), "12");
    }
    QStringList spokenItems() const { return m_log.spoken; }
    // The level heard on the device just after a step.
    int heardLevel() { return m_probe.peakOver(120); }

    TempDir m_dir;
    MixProbe m_probe;
    SpeechLog m_log;
    BroadcastControls m_block;
    Broadcast::SoundChoice m_choice;
    QList<int> m_steps;
    bool m_engineCanStart = true;
    bool m_engineStartsLate = false;
    int m_enginesMade = 0;
    std::function<void(bool started)> m_startReport;
    QString m_osName = QStringLiteral("Debian GNU/Linux 12");
    std::unique_ptr<Broadcast> m_broadcast;
};

// 「次、とまります。」 after a stop request: never over an announcement that
// is being spoken, never over the chime, and never cutting either.
TEST_F(BroadcastTest, AWordOutsideTheBroadcastWaitsForTheVoiceAndTheChime) {
    const QString chime = m_dir.write("chime.wav", SoundFixtures::toneWav(3000, 400));
    SoundChannels::play(chime, QStringLiteral("S4"), 0, 0);
    m_log.speaking = true; // an announcement in progress
    m_broadcast->speakWhenQuiet(QStringLiteral("次、とまります。"), QStringLiteral("S4"));
    HeldWait::pause(600); // the chime has ended, the announcement has not
    EXPECT_TRUE(m_log.spoken.isEmpty());
    EXPECT_TRUE(m_broadcast->speechWaiting());
    m_log.speaking = false;
    SoundChannels::play(chime, QStringLiteral("S4"), 0, 0); // a second chime meanwhile
    HeldWait::until([this] { return !m_log.spoken.isEmpty(); }, 3000);
    EXPECT_EQ(m_log.spoken, QStringList{QStringLiteral("次、とまります。")});
    EXPECT_EQ(m_log.chimePlaying, QList<bool>{false});
    EXPECT_EQ(m_log.stops, 0) << "nothing was cut";
}

TEST_F(BroadcastTest, AWordDroppedWhileWaitingIsNeverSpoken) {
    m_log.speaking = true;
    m_broadcast->speakWhenQuiet(QStringLiteral("次、とまります。"), QStringLiteral("S4"));
    m_broadcast->dropWaitingSpeech();
    m_log.speaking = false;
    HeldWait::pause(200);
    EXPECT_TRUE(m_log.spoken.isEmpty());
    EXPECT_FALSE(m_broadcast->speechWaiting());
}

TEST_F(BroadcastTest, NextStopsAtTheLastItemAndBackSpeaksThePrevious) {
    load(3);
    for (int i = 0; i < 4; ++i)
        m_broadcast->forwardClicked();
    EXPECT_EQ(spokenItems(), QStringList({"item 1", "item 2", "item 3"}));
    EXPECT_EQ(m_broadcast->position(), 3);
    m_broadcast->backClicked();
    EXPECT_EQ(spokenItems().last(), "item 2");
    EXPECT_EQ(m_broadcast->position(), 2);
}

TEST_F(BroadcastTest, BackRightAfterALoadSpeaksNothingButStillSteps) {
    load(3, {1, 0});
    m_broadcast->backClicked();
    EXPECT_TRUE(spokenItems().isEmpty());
    EXPECT_EQ(m_broadcast->position(), 1);
    EXPECT_EQ(m_steps, QList<int>({0})) << "item 1 advances, so the board steps back";
}

TEST_F(BroadcastTest, TheAdvanceFlagStepsTheBoardAlsoAtTheEnd) {
    load(2, {0, 1});
    m_broadcast->forwardClicked();
    EXPECT_TRUE(m_steps.isEmpty());
    m_broadcast->forwardClicked();
    m_broadcast->forwardClicked(); // refused at the end, flag of item 2 again
    EXPECT_EQ(m_steps, QList<int>({1, 1}));
}

TEST_F(BroadcastTest, AShorterFileReplacesALongerOne) {
    load(8);
    m_broadcast->stepForward();
    load(5);
    EXPECT_EQ(m_broadcast->items().size(), 5);
    EXPECT_EQ(m_broadcast->position(), 0);
    for (int i = 0; i < 7; ++i)
        m_broadcast->stepForward();
    EXPECT_EQ(m_broadcast->position(), 5);
    EXPECT_EQ(spokenItems().last(), "item 5");
}

TEST_F(BroadcastTest, AQuotedTextIsSpokenWholeWithoutQuotes) {
    m_dir.write("12tp.csv",
                *Cp932::encode(QString::fromUtf8("\"次は、駅前, 終点です。\",0,0\r\n")));
    m_broadcast->loadRoute(m_dir.path(), "12");
    m_broadcast->stepForward();
    EXPECT_EQ(spokenItems(), QStringList({QString::fromUtf8("次は、駅前, 終点です。")}));
}

// Which pre-broadcast sound a step plays, by the option and the flag.
struct SoundCase {
    const char* name;
    bool alwaysFixed;
    int soundFlag;
    bool back; // "戻し" (after stepping to item 2 first)
    int level; // what is heard; 0 for silence
};

class BroadcastSoundTest : public BroadcastTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(BroadcastSoundTest, PlaysTheChosenSound) {
    const SoundCase& c = GetParam();
    m_choice.alwaysPlayFixedSound = c.alwaysFixed;
    load(3, {0}, {c.soundFlag});
    if (c.back) {
        m_broadcast->stepForward();
        m_broadcast->stepForward();
        SoundChannels::stopAll();
        HeldWait::pause(60);
        m_broadcast->stepBack();
    } else {
        m_broadcast->stepForward();
    }
    EXPECT_NEAR(heardLevel(), c.level, 30);
    const int channel = SoundChannel::channelOf(c.back ? "S2" : "S3");
    EXPECT_EQ(AudioDevice::instance().isPlaying(channel), c.level != 0);
    EXPECT_EQ(spokenItems().last(), c.back ? "item 1" : "item 1");
}

INSTANTIATE_TEST_SUITE_P(Choices, BroadcastSoundTest,
                         ::testing::Values(SoundCase{"FixedOnNext", true, 2, false, fixedLevel},
                                           SoundCase{"FlagOnNext", false, 2, false, flagLevels[1]},
                                           SoundCase{"Flag3OnNext", false, 3, false, flagLevels[2]},
                                           SoundCase{"FlagZeroIsSilent", false, 0, false, 0},
                                           SoundCase{"FlagFourIsSilent", false, 4, false, 0},
                                           SoundCase{"BackGoesByFlagEvenWithFixed", true, 1, true,
                                                     flagLevels[0]},
                                           SoundCase{"BackFlagZeroIsSilent", true, 0, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BroadcastTest, SynchronousSoundPlaysBeforeTheSpeech) {
    m_choice.fixedSound = m_dir.write("short.wav", SoundFixtures::toneWav(fixedLevel, 300));
    load(2);
    m_choice.synchronous = true;
    const qint64 start = m_log.clock.elapsed();
    m_broadcast->stepForward();
    EXPECT_GE(m_log.spokenAtMs.last() - start, 280);
    EXPECT_FALSE(m_log.fixedSoundPlaying.last()) << "speech starts after the sound";
    m_choice.synchronous = false;
    m_broadcast->stepForward();
    EXPECT_TRUE(m_log.fixedSoundPlaying.last()) << "speech starts while the sound plays";
}

TEST_F(BroadcastTest, EachSpeechStopsThePreviousFirst) {
    load(2);
    const int before = m_log.stops;
    m_broadcast->stepForward();
    EXPECT_EQ(m_log.stops, before + 1);
    m_broadcast->stopClicked();
    EXPECT_EQ(m_log.stops, before + 2);
}

TEST_F(BroadcastTest, BlockFollowsEngineAndFile) {
    EXPECT_EQ(m_block.caption(), QString::fromUtf8("音合使用可"));
    EXPECT_TRUE(m_block.isEnabled());
    EXPECT_FALSE(m_block.nextButton()->isEnabled()) << "no file yet";
    load(2);
    for (QPushButton* button :
         {m_block.backButton(), m_block.nextButton(), m_block.stopButton(), m_block.adjustButton()})
        EXPECT_TRUE(button->isEnabled());
}

// Each way a broadcast file can fail to load, written over route 12's file.
struct FailedLoadCase {
    std::string name;
    QByteArray bytes; // empty name: no file at all
    bool present;
};

class BroadcastFailedLoad : public BroadcastTest,
                            public ::testing::WithParamInterface<FailedLoadCase> {};

// After a good file of three items (the first steps the board), a failed load
// must leave nothing of it: no announcement, no board step, block locked.
TEST_P(BroadcastFailedLoad, EmptiesTheBroadcastAndLocksTheBlock) {
    load(3, {1});
    m_broadcast->stepForward();
    m_log.spoken.clear();
    if (GetParam().present)
        m_dir.write("12tp.csv", GetParam().bytes);
    else
        QFile::remove(m_dir.filePath("12tp.csv"));
    m_broadcast->loadRoute(m_dir.path(), "12");
    EXPECT_FALSE(m_block.isEnabled());
    EXPECT_EQ(m_broadcast->count(), 0);
    EXPECT_EQ(m_broadcast->position(), 0);
    EXPECT_TRUE(m_broadcast->items().isEmpty());
    EXPECT_FALSE(m_broadcast->isReady());
    m_broadcast->forwardClicked();
    m_broadcast->backClicked();
    EXPECT_TRUE(spokenItems().isEmpty());
    EXPECT_TRUE(m_steps.isEmpty());

    load(2);
    EXPECT_TRUE(m_block.isEnabled());
    EXPECT_TRUE(m_broadcast->isReady());
    EXPECT_EQ(m_broadcast->count(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BroadcastFailedLoad,
    ::testing::Values(FailedLoadCase{"Missing", {}, false}, FailedLoadCase{"Empty", {}, true},
                      FailedLoadCase{"TruncatedItem", "one,1,2\r\ntwo,0\r\nthree,0,0\r\n", true},
                      FailedLoadCase{"NumberOutOfRange", "one,1,2\r\ntwo,1,99999\r\n", true}),
    CaseName());

TEST_F(BroadcastTest, FlagsOutsideTheBroadcastAreZero) {
    load(2, {1}, {3});
    EXPECT_EQ(m_broadcast->itemSoundFlag(0), 0);
    EXPECT_EQ(m_broadcast->itemSoundFlag(2), 3);
    EXPECT_EQ(m_broadcast->itemSoundFlag(3), 0);
    EXPECT_EQ(m_broadcast->itemAdvanceFlag(-1), 0);
    EXPECT_EQ(m_broadcast->count(), 2);
}

TEST_F(BroadcastTest, SettingsDialogBelongsToTheControlPanel) {
    QWidget panel;
    m_block.setParent(&panel);
    m_broadcast->adjustClicked();
    EXPECT_EQ(m_log.dialogTitle, QString::fromUtf8("音声の調節"));
    EXPECT_EQ(m_log.dialogOwner, &panel);
    m_block.setParent(nullptr);
}

TEST_F(BroadcastTest, WithoutAnEngineTheBlockIsUnavailable) {
    m_engineCanStart = false;
    m_broadcast->startSpeech();
    EXPECT_FALSE(m_broadcast->speechAvailable());
    EXPECT_EQ(m_block.caption(), QString::fromUtf8("音合使用不可"));
    EXPECT_FALSE(m_block.isEnabled());
    load(2);
    EXPECT_FALSE(m_block.isEnabled()) << "a file cannot enable a block that cannot speak";
    m_broadcast->stepForward(); // steps, but nothing can speak
    EXPECT_EQ(m_broadcast->position(), 1);
}

TEST_F(BroadcastTest, OnWindowsVistaThereIsNoSpeechAndNoFileIsRead) {
    load(3);
    m_osName = QStringLiteral("Windows Vista");
    m_broadcast->startSpeech();
    EXPECT_EQ(m_block.caption(), QString::fromUtf8("音合使用不可"));
    EXPECT_FALSE(m_broadcast->speechAvailable());
    m_dir.write("12tp.csv", "a,0,0\r\n");
    m_broadcast->loadRoute(m_dir.path(), "12");
    EXPECT_EQ(m_broadcast->count(), 3);
}

// What a person sees of the block: grey frame, yellow caption, green step
// buttons; and the buttons drive the broadcast.
TEST_F(BroadcastTest, BlockLooksAsDesignedAndItsButtonsStepTheBroadcast) {
    load(2);
    const QImage image = m_block.grab().toImage();
    EXPECT_EQ(image.size(), QSize(86, 85));
    EXPECT_EQ(image.pixelColor(3, 40), QColor(0x96, 0x96, 0x96));
    int yellow = 0;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < 14; ++y) {
            const QColor c = image.pixelColor(x, y); // text is antialiased
            yellow += c.red() > 200 && c.green() > 200 && c.blue() < 100;
        }
    }
    EXPECT_GT(yellow, 20) << "the caption is drawn in yellow";
    const QPoint inNext = m_block.nextButton()->geometry().topLeft() + QPoint(4, 4);
    EXPECT_EQ(image.pixelColor(inNext), QColor(0x00, 0xC0, 0x00));
    m_block.nextButton()->click();
    EXPECT_EQ(spokenItems(), QStringList({"item 1"}));
    m_block.stopButton()->click();
    EXPECT_EQ(m_broadcast->position(), 1);
}

// The operator's readings.csv of the broadcast folder is read again at
// each route setting, so an edit is heard after the next "リセット".
TEST_F(BroadcastTest, EachRouteSettingHandsTheFolderReadingsToTheEngine) {
    m_dir.write("readings.csv", "川端橋,かわばたばし\n");
    load(3);
    EXPECT_EQ(m_log.readingLoads, 1);
    EXPECT_EQ(m_log.readings.reading("川端橋"), "カワバタバシ");
    m_dir.write("readings.csv", "川端橋,かわばたきょう\n");
    EXPECT_EQ(m_log.readings.reading("川端橋"), "カワバタバシ") << "not before the route setting";
    load(3);
    EXPECT_EQ(m_log.readings.reading("川端橋"), "カワバタキョウ");
    QFile::remove(m_dir.filePath("readings.csv"));
    load(3);
    EXPECT_TRUE(m_log.readings.isEmpty());
}

TEST_F(BroadcastTest, AMalformedReadingLineIsShownOnceWithFileAndLine) {
    QStringList boxes;
    MessageBox::setHandler([&boxes](const MessageBox::Request& request) {
        boxes << request.text;
        return MessageBox::Answer::Ok;
    });
    const QString path = m_dir.write("readings.csv", "川端橋,かわばたばし\n緑町\n");
    load(3);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(path)) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains("2 行目")) << boxes[0].toStdString();
    EXPECT_EQ(m_log.readings.reading("川端橋"), "カワバタバシ") << "the good line still counts";
    load(3);
    EXPECT_EQ(boxes.size(), 1) << "the same fault is not shown at every route setting";
    m_dir.write("readings.csv", "川端橋,かわばたばし\n");
    load(3);
    EXPECT_EQ(boxes.size(), 1);
    m_dir.write("readings.csv", "川端橋\n");
    load(3);
    EXPECT_EQ(boxes.size(), 2) << "a new fault is shown";
    MessageBox::setHandler(nullptr);
}

// A recording <route>tp/NNN.wav takes the place of the voice for its item,
// with the sound before it and the board step as for speech.
TEST_F(BroadcastTest, ARecordingIsPlayedInPlaceOfTheVoice) {
    m_choice.alwaysPlayFixedSound = false;
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("12TP")) << "the folder's letter case does not matter";
    m_dir.write("12TP/002.WAV", SoundFixtures::toneWav(500, 300));
    m_dir.write("12TP/notes.txt", "not a recording");
    load(3, {0, 1}, {1});
    m_broadcast->forwardClicked();
    m_broadcast->forwardClicked();
    EXPECT_EQ(heardLevel(), flagLevels[0]) << "the sound before it still plays";
    m_broadcast->forwardClicked();
    EXPECT_EQ(spokenItems(), QStringList({"item 1", "item 3"}));
    EXPECT_EQ(m_log.recordings, QStringList({"002.WAV=item 2"}))
        << "the text goes along, for a recording that cannot be played";
    EXPECT_EQ(m_steps, QList<int>({1, 1}));
    m_broadcast->backClicked();
    EXPECT_EQ(m_log.recordings.size(), 2) << "戻し plays it too";
}

// The engine reports before the route is set, or while the route setting
// waits for it; either way the block ends as it would with an engine that
// was ready at once, or with one that could not be made.
struct StartOrderCase {
    const char* name;
    bool reportDuringRouteSetting;
    bool started;
};

class BroadcastStartOrder : public BroadcastTest,
                            public ::testing::WithParamInterface<StartOrderCase> {};

TEST_P(BroadcastStartOrder, TheBlockFollowsTheEngineOnceItReports) {
    const StartOrderCase& c = GetParam();
    m_engineStartsLate = true;
    m_broadcast->startSpeech();
    ASSERT_TRUE(m_startReport);
    EXPECT_TRUE(m_broadcast->speechStarting());
    EXPECT_FALSE(m_broadcast->speechAvailable()) << "not before the engine reports";
    EXPECT_EQ(m_block.caption(), QString::fromUtf8("音合使用不可"));
    EXPECT_FALSE(m_block.isEnabled());

    bool inputHeldAtReport = false;
    const auto report = [&] {
        inputHeldAtReport = InputHold::active();
        reportStart(c.started);
    };
    if (c.reportDuringRouteSetting)
        QTimer::singleShot(20, report);
    else
        report();
    load(2);
    EXPECT_FALSE(m_broadcast->speechStarting()) << "the route setting waited for the report";
    EXPECT_EQ(inputHeldAtReport, c.reportDuringRouteSetting)
        << "the route setting waits with the operator's input held";

    EXPECT_EQ(m_broadcast->speechAvailable(), c.started);
    EXPECT_EQ(m_block.caption(), QString::fromUtf8(c.started ? "音合使用可" : "音合使用不可"));
    EXPECT_EQ(m_block.isEnabled(), c.started);
    EXPECT_EQ(m_block.nextButton()->isEnabled(), c.started);
    EXPECT_EQ(m_broadcast->count(), 2) << "the file is read either way";
    EXPECT_EQ(m_log.readingLoads, c.started ? 1 : 0)
        << "the route's readings reach an engine that has started";
    m_broadcast->forwardClicked();
    EXPECT_EQ(spokenItems(), c.started ? QStringList({"item 1"}) : QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Orders, BroadcastStartOrder,
    ::testing::Values(StartOrderCase{"ReadyBeforeTheRouteIsSet", false, true},
                      StartOrderCase{"ReadyWhileTheRouteSettingWaits", true, true},
                      StartOrderCase{"FailsBeforeTheRouteIsSet", false, false},
                      StartOrderCase{"FailsWhileTheRouteSettingWaits", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An engine that does not report in time: the route setting goes on
// without speech, and the block follows when the engine reports at last.
TEST_F(BroadcastTest, AnEngineLaterThanTheWaitJoinsWhenItReports) {
    m_engineStartsLate = true;
    makeBroadcast(50);
    load(2);
    EXPECT_TRUE(m_broadcast->speechStarting());
    EXPECT_FALSE(m_block.isEnabled());
    EXPECT_EQ(m_broadcast->count(), 2);
    reportStart(true);
    EXPECT_EQ(m_block.caption(), QString::fromUtf8("音合使用可"));
    EXPECT_TRUE(m_block.isEnabled());
    EXPECT_TRUE(m_block.nextButton()->isEnabled()) << "the file is already there";
    m_broadcast->forwardClicked();
    EXPECT_EQ(spokenItems(), QStringList({"item 1"}));
}

// The report of an engine that was released, or replaced by a later
// startSpeech, changes nothing.
TEST_F(BroadcastTest, TheReportOfAnEngineNoLongerHeldIsIgnored) {
    m_engineStartsLate = true;
    m_broadcast->startSpeech();
    auto released = std::exchange(m_startReport, {});
    m_broadcast->releaseSpeech();
    released(true);
    EXPECT_FALSE(m_broadcast->speechAvailable());
    EXPECT_FALSE(m_block.isEnabled());

    m_broadcast->startSpeech();
    auto replaced = std::exchange(m_startReport, {});
    m_broadcast->startSpeech();
    replaced(true);
    EXPECT_TRUE(m_broadcast->speechStarting()) << "the later engine has not reported yet";
    EXPECT_EQ(m_block.caption(), QString::fromUtf8("音合使用不可"));
    reportStart(true);
    EXPECT_TRUE(m_broadcast->speechAvailable());
    EXPECT_EQ(m_block.caption(), QString::fromUtf8("音合使用可"));
}

// The program holds the engine back until its board is on the screen.
TEST_F(BroadcastTest, AHeldStartMakesTheEngineAtTheRelease) {
    m_enginesMade = 0;
    m_broadcast->holdSpeechStart();
    m_broadcast->startSpeech();
    EXPECT_EQ(m_enginesMade, 0);
    EXPECT_FALSE(m_broadcast->speechAvailable());
    EXPECT_EQ(m_block.caption(), QString::fromUtf8("音合使用不可"));
    m_broadcast->releaseSpeechStart();
    EXPECT_EQ(m_enginesMade, 1);
    EXPECT_EQ(m_block.caption(), QString::fromUtf8("音合使用可"));
    m_broadcast->releaseSpeechStart();
    EXPECT_EQ(m_enginesMade, 1) << "one release, one engine";
}

// A route set before the release does not go without its voice or its
// readings: the engine is made for it, and the later release changes nothing.
TEST_F(BroadcastTest, ARouteSetWhileHeldMakesTheEngineFirst) {
    m_enginesMade = 0;
    m_broadcast->holdSpeechStart();
    m_broadcast->startSpeech();
    m_dir.write("readings.csv", "川端橋,かわばたばし\n");
    load(2);
    EXPECT_EQ(m_enginesMade, 1);
    EXPECT_EQ(m_log.readingLoads, 1);
    EXPECT_TRUE(m_block.nextButton()->isEnabled());
    m_broadcast->forwardClicked();
    EXPECT_EQ(spokenItems(), QStringList({"item 1"}));
    m_broadcast->releaseSpeechStart();
    EXPECT_EQ(m_enginesMade, 1);
    EXPECT_TRUE(m_broadcast->speechAvailable());
}

// Released speech stays released when the hold ends afterwards.
TEST_F(BroadcastTest, AReleaseAfterReleaseSpeechMakesNoEngine) {
    m_enginesMade = 0;
    m_broadcast->holdSpeechStart();
    m_broadcast->startSpeech();
    m_broadcast->releaseSpeech();
    m_broadcast->releaseSpeechStart();
    EXPECT_EQ(m_enginesMade, 0);
    EXPECT_FALSE(m_broadcast->speechAvailable());
}

// The colour a button's face shows just inside its border, and the colour
// of its caption: the pixel of the button that differs most from the face.
struct ButtonLook {
    QColor face;
    QColor caption;
};

ButtonLook lookOf(const QImage& block, const QPushButton* button) {
    const QRect area = button->geometry().adjusted(2, 2, -2, -2);
    const QColor face = block.pixelColor(area.topLeft() + QPoint(2, 2));
    const auto distance = [&face](const QColor& c) {
        return std::abs(c.red() - face.red()) + std::abs(c.green() - face.green()) +
               std::abs(c.blue() - face.blue());
    };
    QColor caption = face;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (distance(block.pixelColor(x, y)) > distance(caption))
                caption = block.pixelColor(x, y);
        }
    }
    return {face, caption};
}

// A block that takes no clicks must look it: the green "戻し" and "送り"
// fade to grey with grey captions, as the other two buttons do, and show
// their green again once the block is enabled.
TEST(BroadcastBlockDesign, TheGreenButtonsLookDisabledWhileTheBlockIs) {
    BroadcastControls block;
    const QImage disabled = block.grab().toImage();
    block.setEnabled(true);
    block.setButtonsEnabled(true);
    const QImage enabled = block.grab().toImage();
    EXPECT_TRUE(disabled.save(Screenshots::path(QStringLiteral("tape_block_disabled.png"))));
    EXPECT_TRUE(enabled.save(Screenshots::path(QStringLiteral("tape_block_enabled.png"))));
    for (const QPushButton* button : {block.backButton(), block.nextButton()}) {
        SCOPED_TRACE(button->text().toStdString());
        const ButtonLook on = lookOf(enabled, button);
        const ButtonLook off = lookOf(disabled, button);
        EXPECT_EQ(on.face, Units::toQColor(BroadcastControls::stepButtonColor));
        EXPECT_LT(off.face.hsvSaturation(), 80) << "the face of a disabled button is greyed";
        EXPECT_LT(off.caption.hsvSaturation(), 40) << "its caption is grey";
        EXPECT_LT(on.caption.lightness(), 60) << "an enabled caption is dark";
        EXPECT_GT(off.caption.lightness(), on.caption.lightness() + 40);
    }
}

TEST(BroadcastBlockDesign, StartsDisabledAndUnavailable) {
    BroadcastControls block;
    EXPECT_FALSE(block.isEnabled());
    EXPECT_EQ(block.caption(), QString::fromUtf8("音合使用不可"));
    EXPECT_FALSE(block.backButton()->isEnabled());
    EXPECT_EQ(block.adjustButton()->text(), QString::fromUtf8("調整"));
}

} // namespace
