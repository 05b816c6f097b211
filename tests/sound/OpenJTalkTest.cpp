/*
 * Checks spoken announcements from the helper process up to the sound the mixer sends out:
 * synthesis, the espeak-ng fallback, the trace and WAV parsers, the speech cache and the engine on
 * top of them. Where a failure is wanted, a small shell script in a scratch folder takes the
 * helper's place. The program path and the budget are static state of OpenJTalkVoice, shared by
 * the whole process, so a test that changes them has to put the defaults back. Engine tests open
 * the audio device first, connect to speechStarted before they speak, and then wait for a
 * condition with a time limit.
 */
#include "MixProbe.h"
#include "support/ErrorOutput.h"
#include "support/TempDir.h"

#include "sound/core/OpenJTalkTrace.h"
#include "sound/core/OpenJTalkVoice.h"
#include "sound/core/SpeechCache.h"
#include "sound/core/SpeechRequest.h"
#include "sound/core/SpeechSynthesizer.h"
#include "sound/core/WavData.h"
#include "sound/ui/AudioDevice.h"
#include "sound/ui/HeldWait.h"
#include "sound/ui/JapaneseSpeechEngine.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Asks what default settings would lack; an empty answer means that nothing is missing.
// RealOpenJTalk skips its tests on false, while BothEngines only leaves out its second half.
bool openJTalkInstalled() {
    return OpenJTalkVoice::missingPart(SpeechSettings{}).isEmpty();
}

// The longest run of near silence strictly inside the speech, in seconds.
double longestInnerSilence(const std::vector<qint16>& samples, int sampleRate) {
    // Both ends are trimmed first, so the lead-in and the tail of the recording do not count.
    // All-quiet or empty input leaves first equal to last, the counting loop does not run and the
    // result is 0.
    size_t first = 0;
    size_t last = samples.size();
    while (first < last && std::abs(samples[first]) < 300)
        ++first;
    while (last > first && std::abs(samples[last - 1]) < 300)
        --last;
    size_t longest = 0;
    size_t run = 0;
    for (size_t i = first; i < last; ++i) {
        // One sample at 300 or above ends a run. At 48000 Hz a run of 24000 quiet samples gives
        // 24000 / 48000 = 0.5 s.
        run = std::abs(samples[i]) < 300 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return double(longest) / sampleRate;
}

// A stand-in for open_jtalk, a real process that misbehaves as told. It
// finds its output files the way open_jtalk is given them.
QString fakeOpenJTalk(const TempDir& dir, const QByteArray& behaviour) {
    // The loop uses up the arguments before the behaviour runs, so that text can refer to $wav and
    // $trace. An option with a value takes two shifts, one in its case branch and one at the end
    // of the loop; other arguments are passed over one at a time.
    const QString path = dir.write(
        "open_jtalk", "#!/bin/sh\n"
                      "while [ $# -gt 0 ]; do\n"
                      "  case \"$1\" in -ow) wav=\"$2\"; shift;; -ot) trace=\"$2\"; shift;; esac\n"
                      "  shift\n"
                      "done\n" +
                          behaviour + "\n");
    // The file has to be executable by its owner, or it could not be started and each case would
    // fail for that reason instead of its own.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Gives each test a scratch folder for its fake helper and undoes the test's changes to
// OpenJTalkVoice. TearDown also runs after a failed ASSERT, so a broken helper or a short budget
// does not reach the next test.
class OpenJTalkFallback : public ::testing::Test {
protected:
    void TearDown() override {
        OpenJTalkVoice::setProgram(QString());
        OpenJTalkVoice::setBudget(OpenJTalkVoice::Budget{});
    }
    // Lives as long as the fixture object, so it is still there while TearDown switches the
    // program path away from the script in it.
    TempDir m_dir;
};

// One way for the helper to fail. With missingVoice set the script plays no part: the test goes
// back to the default program and names a voice file that does not exist.
struct FailureCase {
    const char* name;
    const char* script; // empty: no program at all
    bool missingVoice;
};

// Joins the cleanup of OpenJTalkFallback with a FailureCase parameter, so each row runs as a test
// of its own with a fresh folder.
class OpenJTalkFailure : public OpenJTalkFallback,
                         public ::testing::WithParamInterface<FailureCase> {};

// Whatever goes wrong with the helper, the announcement is still spoken
// (by espeak-ng), with one line saying why, and well within the budget.
TEST_P(OpenJTalkFailure, FallsBackToEspeakWithoutHanging) {
    const FailureCase& failure = GetParam();
    // The first character decides: an empty script yields a path at which no file was written.
    OpenJTalkVoice::setProgram(*failure.script ? fakeOpenJTalk(m_dir, failure.script)
                                               : m_dir.filePath("no-such-open_jtalk"));
    // Low limits keep the run short. The scripts that sleep 30 s outlast the first one, and the
    // 3000000 bytes of OverTheSizeBudget exceed the second, 1 << 20 = 1048576.
    OpenJTalkVoice::setBudget({1500, qint64(1) << 20});
    SpeechSettings settings;
    if (failure.missingVoice) {
        // Drops the path set above, so the voice file is what this case takes away.
        OpenJTalkVoice::setProgram(QString());
        settings.voiceFile = m_dir.filePath("missing.htsvoice");
    }
    SpeechSynthesizer synthesizer;
    ASSERT_TRUE(synthesizer.isValid());
    QElapsedTimer clock;
    clock.start();
    const SpeechSynthesizer::Speech speech =
        synthesizer.speak(QStringLiteral("次は、市役所前です。"), settings, [] { return false; });
    // Covers the time budget and the espeak-ng synthesis together and still lies far below the 30
    // s a sleeping helper would take.
    EXPECT_LT(clock.elapsed(), 6000);
    EXPECT_FALSE(speech.byOpenJTalk);
    EXPECT_FALSE(speech.problem.isEmpty());
    EXPECT_EQ(speech.problem.count(u'\n'), 0);
    // The rate must be the fallback's own, since it turns the sample count into time: more samples
    // than the rate means more than one second of sound.
    EXPECT_EQ(speech.sampleRate, synthesizer.sampleRate());
    EXPECT_GT(speech.samples.size(), size_t(speech.sampleRate)) << "espeak-ng spoke it";
    EXPECT_TRUE(speech.reading.contains(QStringLiteral("シヤクショ")));
}

// Each row breaks the helper in another way. KilledMidSentence leaves the first 16 bytes of a WAV
// file (4 + 4 + 8) and then ends itself by a signal. WritesGarbage and WritesNothing exit with 0,
// so the exit code alone cannot prove success. The sleeping rows use exec, which puts sleep into
// the shell's own process: killing that process ends the sleep too, where a child of the shell
// would live on. The row's name becomes part of the test's name and must be unique, made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Helper, OpenJTalkFailure,
    ::testing::Values(
        FailureCase{"Missing", "", false}, FailureCase{"VoiceFileMissing", "", true},
        FailureCase{"KilledMidSentence",
                    "printf 'RIFF\\044\\000\\000\\000WAVEfmt ' > \"$wav\"; kill -KILL $$", false},
        FailureCase{"WritesGarbage",
                    "head -c 50000 /dev/urandom > \"$wav\"; head -c 5000 /dev/urandom > "
                    "\"$trace\"; exit 0",
                    false},
        FailureCase{"WritesNothing", "exit 0", false},
        FailureCase{"ExitsWithAnError", "exit 3", false},
        FailureCase{"OverTheTimeBudget", "exec sleep 30", false},
        FailureCase{"OverTheSizeBudget", "head -c 3000000 /dev/zero > \"$wav\"; exec sleep 30",
                    false}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// The cancel callback answers true once 100 ms have passed, while the script would run for 30 s.
// Ending within 2000 ms therefore means that synthesize() asks again during the run and does not
// wait for the process to finish by itself. The Cancelled outcome keeps a stop on request apart
// from a failure.
TEST_F(OpenJTalkFallback, ACancelledSynthesisStopsTheHelperAtOnce) {
    OpenJTalkVoice::setProgram(fakeOpenJTalk(m_dir, "exec sleep 30"));
    QElapsedTimer clock;
    clock.start();
    const OpenJTalkVoice::Result result = OpenJTalkVoice::synthesize(
        QStringLiteral("テスト"), SpeechSettings{}, [&clock] { return clock.elapsed() > 100; });
    EXPECT_EQ(result.outcome, OpenJTalkVoice::Outcome::Cancelled);
    EXPECT_LT(clock.elapsed(), 2000);
}

// The board with a broken helper: the announcement is heard all the same.
TEST_F(OpenJTalkFallback, TheBoardStillSpeaksWhenTheHelperWritesGarbage) {
    // Exit code 0, noise in the sound file and no trace file at all: the failure shows only in
    // what was written.
    OpenJTalkVoice::setProgram(
        fakeOpenJTalk(m_dir, "head -c 50000 /dev/urandom > \"$wav\"; exit 0"));
    ASSERT_TRUE(AudioDevice::instance().open());
    JapaneseSpeechEngine engine(m_dir.filePath("speech.conf"));
    ASSERT_TRUE(engine.start());
    QList<QByteArray> wavs;
    // Connected before speak() so that no start is missed. The list also shows that prepare() and
    // speak() with the same text start one announcement, not two.
    QObject::connect(&engine, &JapaneseSpeechEngine::speechStarted,
                     [&wavs](const QByteArray& wav) { wavs << wav; });
    engine.prepare({QStringLiteral("次は、市役所前です。")});
    engine.speak(QStringLiteral("次は、市役所前です。"));
    // The probe resets its totals on construction, so only what is mixed from here on counts. The
    // wait ends at the first sample above the threshold or after 5 s.
    MixProbe probe;
    HeldWait::until([&] { return probe.peak() > MixProbe::loudThreshold; }, 5000);
    EXPECT_GT(probe.peak(), MixProbe::loudThreshold);
    ASSERT_EQ(wavs.size(), 1);
    EXPECT_EQ(engine.cache().count(), 0) << "a fallback is not kept as Open JTalk's speech";
    engine.stop();
}

// Without the voice the board speaks with espeak-ng and says why in one
// line: at the start, not again at each announcement.
TEST_F(OpenJTalkFallback, AMissingVoiceIsToldOnceAndEspeakSpeaks) {
    SpeechSettings settings;
    settings.voiceFile = m_dir.filePath("gone.htsvoice");
    // Saved before the engine is built, because the engine is handed this path in its constructor.
    settings.save(m_dir.filePath("speech.conf"));
    // Opened ahead of the capture, so lines the audio system may print while it starts do not
    // enter the count below.
    ASSERT_TRUE(AudioDevice::instance().open());
    const QString log = m_dir.filePath("stderr.txt");
    ErrorOutput capture(log);
    {
        // The inner block destroys the engine before the capture ends, so anything it prints while
        // shutting down is counted as well.
        JapaneseSpeechEngine engine(m_dir.filePath("speech.conf"));
        ASSERT_TRUE(engine.start());
        QList<QByteArray> wavs;
        QObject::connect(&engine, &JapaneseSpeechEngine::speechStarted,
                         [&wavs](const QByteArray& wav) { wavs << wav; });
        for (const char* text : {"次は、駅前です。", "次は、終点です。"}) {
            engine.speak(QString::fromUtf8(text));
            // Each announcement is awaited and cleared before the next one is asked for; otherwise
            // the size check could not tell the second start from the first.
            HeldWait::until([&] { return !wavs.isEmpty(); }, 5000);
            ASSERT_EQ(wavs.size(), 1);
            wavs.clear();
        }
    }
    capture.restore();
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    // One line break for a start and two announcements: the reason was printed once, and that line
    // names both the missing file and the engine that stands in.
    EXPECT_EQ(written.count(u'\n'), 1) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("gone.htsvoice"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("espeak-ng"))) << written.toStdString();
}

// Feeds a hand-made trace with round numbers through the parser, then applies its pauses to a
// made-up sound. The reading comes from the spoken kana: the particle は gives ワ, the accent mark
// in エキマ’エ is dropped, and the full stop appears as 。 although the kana fields of its row hold 、.
TEST(OpenJTalkTrace, ReadsTheSpokenKanaAndThePauses) {
    // Two words, a comma, a word and a full stop; label times in 100 ns.
    const QString trace = QStringLiteral("[Text analysis result]\n"
                                         "次,名詞,一般,*,*,*,*,次,ツギ,ツギ,2/2,C3,-1\n"
                                         "は,助詞,係助詞,*,*,*,*,は,ハ,ワ,0/1,*,1\n"
                                         "、,記号,読点,*,*,*,*,、,、,、,0/0,*,0\n"
                                         "駅前,名詞,一般,*,*,*,*,駅前,エキマエ,エキマ’エ,3/4,C1,0\n"
                                         "。,記号,句点,*,*,*,*,。,、,、,0/0,*,0\n"
                                         "\n"
                                         "[Output label]\n"
                                         "0 1000000 xx^xx-sil+ts=u/A:xx\n"
                                         "1000000 5000000 xx^sil-ts+u=g/A:-1+1+3\n"
                                         "5000000 6000000 g^i-pau+e=k/A:xx\n"
                                         "6000000 9000000 pau^e-k+i=m/A:0+1+4\n"
                                         "9000000 10000000 e^k-sil+xx=xx/A:xx\n"
                                         "\n"
                                         "[Global parameter]\n"
                                         "1 2 3\n");
    // At 1000 samples a second a label time in units of 100 ns gives sample = time / 10000, so the
    // pause from 5000000 to 6000000 covers samples 500 to 600.
    const OpenJTalkTrace parsed(trace, 1000);
    ASSERT_TRUE(parsed.isValid());
    EXPECT_EQ(parsed.reading(), QStringLiteral("ツギワ、エキマエ。"));
    // Only the pau label counts as a pause here. The sil labels at both ends are the lead-in and
    // the tail, which withPauses() treats separately.
    ASSERT_EQ(parsed.pauses().size(), 1u);
    EXPECT_EQ(parsed.pauses()[0].startSample, 500);
    EXPECT_EQ(parsed.pauses()[0].endSample, 600);
    EXPECT_FALSE(parsed.pauses()[0].afterSentence);

    // 1 s of sound at 1 kHz: the 100 ms of silence before the first sound
    // shrink to 20, the 100 ms comma pause grows to 250 ms, and the 100 ms
    // after the speech to 500 ms.
    std::vector<qint16> sound(1000, 1000);
    sound[79] = 79; // the last sample of the lead-in left out
    sound[80] = 80; // the first one kept
    // The first sound starts at sample 100, so 100 - 20 = 80 samples go. The comma pause of 100
    // gains 150 and the tail of 100 gains 400, which makes 1000 - 80 + 150 + 400 = 1470.
    const std::vector<qint16> padded = parsed.withPauses(sound, 1000, 250, 500);
    EXPECT_EQ(padded.size(), size_t(1000 - 80 + 150 + 400));
    EXPECT_EQ(padded[0], 80);
    // The 150 zeros go in at 550, halfway between 500 and 600, and fill 550 to 699; the old
    // samples resume at 700. Each index is 80 lower because of the shortened lead-in.
    EXPECT_EQ(padded[549 - 80], 1000) << "the pause is widened in its middle";
    EXPECT_EQ(padded[550 - 80], 0);
    EXPECT_EQ(padded[699 - 80], 0);
    EXPECT_EQ(padded[700 - 80], 1000);
}

// Headings alone are not enough: the third text has both sections but no rows in them, and the
// fourth has them in reverse order with only a label row.
TEST(OpenJTalkTrace, TextThatIsNoTraceIsInvalid) {
    for (const char* text : {"", "garbage\n", "[Text analysis result]\n[Output label]\n",
                             "[Output label]\n0 1 a^b-c+d\n[Text analysis result]\n"})
        EXPECT_FALSE(OpenJTalkTrace(QString::fromUtf8(text), 48000).isValid()) << text;
}

TEST(WavDataRead, TakesOnlyWholeMono16BitFiles) {
    const std::vector<qint16> samples{1, -2, 3, -4};
    // The good file must read back first; otherwise a reader that takes nothing would pass the
    // refusals below.
    const QByteArray good = WavData::fromPcm16(samples, 48000);
    std::vector<qint16> read;
    int rate = 0;
    ASSERT_TRUE(WavData::toPcm16(good, read, rate));
    EXPECT_EQ(read, samples);
    EXPECT_EQ(rate, 48000);
    // Two bytes are one 16-bit sample, so the header now promises more data than follows.
    EXPECT_FALSE(WavData::toPcm16(good.left(good.size() - 2), read, rate)) << "truncated";
    // The four samples make two complete stereo frames, so the channel count is the only thing
    // wrong.
    EXPECT_FALSE(WavData::toPcm16(WavData::fromPcm16(samples, 48000, 2), read, rate)) << "stereo";
    EXPECT_FALSE(WavData::toPcm16(QByteArray(100, 'x'), read, rate));
}

// Covers the order of eviction, the loss of a file on disk and the make-up of the request key.
// Three entries with 100 bytes of sound each exceed the bound of 250, so inserting c has to drop
// one; the lookup of a just before leaves b as the oldest use.
TEST(SpeechCacheBound, DropsTheLeastRecentlyUsedAndKeysOnEverySetting) {
    TempDir dir;
    SpeechCache cache(250, dir.path());
    ASSERT_FALSE(cache.folder().isEmpty());
    cache.insert("a", {QByteArray(100, 'a'), "ア"});
    cache.insert("b", {QByteArray(100, 'b'), "ビ"});
    ASSERT_TRUE(cache.find("a")); // now used more recently than b
    cache.insert("c", {QByteArray(100, 'c'), "シ"});
    EXPECT_TRUE(cache.contains("a"));
    EXPECT_FALSE(cache.contains("b"));
    EXPECT_EQ(cache.find("c")->wav, QByteArray(100, 'c'));
    EXPECT_EQ(cache.find("c")->reading, QStringLiteral("シ"));
    EXPECT_LE(cache.bytes(), 250);
    // Eviction removes the file as well as the entry, leaving two files for two entries.
    EXPECT_EQ(QDir(cache.folder()).entryList({QStringLiteral("*.wav")}, QDir::Files).size(), 2);

    // A file removed behind the cache's back is simply made again.
    for (const QString& name :
         QDir(cache.folder()).entryList({QStringLiteral("*.wav")}, QDir::Files))
        QFile::remove(QDir(cache.folder()).filePath(name));
    // find() notices that the file is gone and forgets the entry, so contains() says no right
    // after it.
    EXPECT_FALSE(cache.find("a"));
    EXPECT_FALSE(cache.contains("a"));

    SpeechRequest first;
    first.text = QStringLiteral("次は");
    const QString base = first.key();
    SpeechRequest other = first;
    // Each function changes one field. A field left out of key() would let speech made with one
    // value be played for another.
    for (auto change : std::vector<std::function<void(SpeechRequest&)>>{
             [](SpeechRequest& r) { r.text += u'。'; },
             [](SpeechRequest& r) { r.language = QStringLiteral("en"); },
             [](SpeechRequest& r) { r.settings.engine = SpeechSettings::Engine::Espeak; },
             [](SpeechRequest& r) { r.settings.voiceFile = QStringLiteral("/v.htsvoice"); },
             [](SpeechRequest& r) { r.settings.rate += 1; },
             [](SpeechRequest& r) { r.settings.pitch += 1; },
             [](SpeechRequest& r) { r.settings.volume -= 1; },
             [](SpeechRequest& r) { r.readings = QStringLiteral("1"); }}) {
        // Starts again from the unchanged request, so differences do not add up and hide a field
        // that is missing from the key.
        other = first;
        change(other);
        EXPECT_NE(other.key(), base);
    }
}

// What a board that crashed left in the cache folder goes; nothing else
// does: not a folder in use (by this process, or locked by any), not a
// folder or file of another name, not a link, not a folder without a lock.
TEST(SpeechCacheLeftovers, OnlyFoldersOfGoneProcessesGo) {
    // The folders to be removed carry a dead process id and six characters after it, as in Ab12cd.
    // Locked, NoLock, Linked and AFile1 fit that pattern too, so it is the held lock, the absent
    // lock, the link and the plain file that save them; toolong1 and speech-notes are saved by
    // their names.
    TempDir dir;
    const QDir base(dir.path());
    // A process that has ended: its id is free now.
    const pid_t gone = fork();
    // _exit leaves at once, without the exit handlers and buffered output copied from the parent,
    // and without running the tests that follow.
    if (gone == 0)
        _exit(0);
    ASSERT_GT(gone, 0);
    // An ended child keeps its id until it is waited for, so the id is free only after this call.
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const QString dead = QStringLiteral("speech-%1-").arg(gone);
    // Builds a folder with a lock file, a WAV file and a subfolder, so removal has to go through a
    // whole tree.
    const auto folderWithLock = [&](const QString& name) {
        EXPECT_TRUE(base.mkpath(name + QStringLiteral("/sub")));
        dir.write(name + QStringLiteral("/lock"), "");
        dir.write(name + QStringLiteral("/1.wav"), "RIFF");
        return base.filePath(name);
    };
    folderWithLock(dead + QStringLiteral("Ab12cd"));
    folderWithLock(dead + QStringLiteral("Ef34gh"));
    // Locked by a process that took the dead one's id since.
    const QString locked = folderWithLock(dead + QStringLiteral("Locked"));
    const int held = ::open(QFile::encodeName(locked + QStringLiteral("/lock")).constData(),
                            O_RDONLY | O_CLOEXEC);
    // The lock belongs to the open file, so a second open of the same file meets it even within
    // this process. It lasts until held is closed further down.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const QStringList kept{dead + QStringLiteral("Locked"),   dead + QStringLiteral("NoLock"),
                           dead + QStringLiteral("Linked"),   QStringLiteral("speech-notes"),
                           dead + QStringLiteral("toolong1"), dead + QStringLiteral("AFile1")};
    ASSERT_TRUE(base.mkpath(dead + QStringLiteral("NoLock")));
    // The link's target holds a lock file of its own, so a check that follows the link could take
    // it for a leftover.
    ASSERT_TRUE(QFile::link(folderWithLock(QStringLiteral("target")),
                            base.filePath(dead + QStringLiteral("Linked"))));
    folderWithLock(QStringLiteral("speech-notes"));
    folderWithLock(dead + QStringLiteral("toolong1"));
    dir.write(dead + QStringLiteral("AFile1"), "");

    SpeechCache running(1000, dir.path()); // removes the two, then is in use itself
    ASSERT_FALSE(running.folder().isEmpty());
    EXPECT_TRUE(QFileInfo(running.folder())
                    .fileName()
                    .startsWith(QStringLiteral("speech-%1-").arg(getpid())));
    // QDir::System also lists broken links, so the link would still show up if its target had been
    // removed.
    QStringList left = base.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    left.removeOne(QFileInfo(running.folder()).fileName());
    left.removeOne(QStringLiteral("target"));
    QStringList expected = kept;
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
    // The link was not followed: the contents of its target are still there.
    EXPECT_TRUE(QFileInfo::exists(base.filePath(QStringLiteral("target/lock"))));

    // A second cache on the same base folder, made while the first one is alive in this process.
    SpeechCache second(1000, dir.path());
    EXPECT_TRUE(QFileInfo::exists(running.folder())) << "a folder in use stays";
    ::close(held);
    // Closing the descriptor released the lock, so the Locked folder is now the one leftover; the
    // two caches in use are not counted.
    EXPECT_EQ(SpeechCache::removeLeftovers(dir.path()), 1) << "its lock is free now";
    EXPECT_TRUE(QFileInfo::exists(running.folder()));
    EXPECT_TRUE(QFileInfo::exists(second.folder()));
}

// --- with the real Open JTalk, where it is installed ---

class RealOpenJTalk : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so the tests of this fixture may rely on
    // the program and its default voice.
    void SetUp() override {
        if (!openJTalkInstalled())
            GTEST_SKIP() << "Open JTalk or its voice is not installed";
    }
};

TEST_F(RealOpenJTalk, SpeaksWithAnnouncersPauses) {
    const OpenJTalkVoice::Result result = OpenJTalkVoice::synthesize(
        QStringLiteral("ツギワ、シヤクショマエデス。オオリノカタワ、オシラセクダサイ。"),
        SpeechSettings{}, [] { return false; });
    ASSERT_EQ(result.outcome, OpenJTalkVoice::Outcome::Spoken) << result.problem.toStdString();
    EXPECT_EQ(result.sampleRate, 48000);
    // The tail after the last sentence is trimmed by longestInnerSilence(), so the half second has
    // to come from between the sounds.
    EXPECT_GE(longestInnerSilence(result.samples, result.sampleRate), 0.5)
        << "a full stop inside the speech";
    // Some 26 morae at about 7 a second, plus the pauses.
    const double seconds = double(result.samples.size()) / result.sampleRate;
    // 26 / 7 is about 3.7 s before the pauses are added, just above the lower bound.
    EXPECT_GT(seconds, 3.5);
    EXPECT_LT(seconds, 7.0);
    EXPECT_TRUE(result.reading.startsWith(QStringLiteral("ツギワ、シヤクショマエデス。")))
        << result.reading.toStdString();
}

// Linux lists the files mapped into the process here, so the library's name shows up once it is
// loaded. If the list cannot be opened, the answer is false.
bool mapsEspeak() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libespeak-ng");
}

// Where Open JTalk speaks, the espeak-ng fallback's data is never read;
// it is loaded at the first text Open JTalk fails on, and speaks it. Run
// in a fresh process of this program, where no earlier case has loaded it.
TEST_F(RealOpenJTalk, TheFallbackVoiceLoadsOnlyWhenNeeded) {
    // The variable marks the child: the first run sets it and starts this program again, and the
    // second run finds it and goes on to the checks. Without it each child would start another.
    if (!qEnvironmentVariableIsSet("FAREBOARD_FRESH_PROCESS")) {
        QProcess fresh;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FAREBOARD_FRESH_PROCESS"), QStringLiteral("1"));
        fresh.setProcessEnvironment(env);
        // The path leads to the program that is running, and the filter picks this one test, so no
        // other test can load the library before it.
        fresh.start(
            QStringLiteral("/proc/self/exe"),
            {QStringLiteral("--gtest_filter=RealOpenJTalk.TheFallbackVoiceLoadsOnlyWhenNeeded")});
        ASSERT_TRUE(fresh.waitForFinished(60000));
        // A failed check in the child makes its exit code non-zero; the child's output is then
        // shown here, because the details are in it.
        EXPECT_EQ(fresh.exitCode(), 0) << fresh.readAllStandardOutput().toStdString();
        return;
    }
    ASSERT_FALSE(mapsEspeak());
    SpeechSynthesizer synthesizer;
    ASSERT_TRUE(synthesizer.canSpeakWith(SpeechSettings{}));
    const auto never = [] { return false; };
    const SpeechSynthesizer::Speech spoken =
        synthesizer.speak(QStringLiteral("次は、駅前です。"), SpeechSettings{}, never);
    EXPECT_TRUE(spoken.byOpenJTalk);
    // Neither creating the synthesizer, nor canSpeakWith(), nor a successful announcement has
    // loaded the library.
    EXPECT_FALSE(mapsEspeak());

    TempDir dir;
    OpenJTalkVoice::setProgram(fakeOpenJTalk(dir, "exit 3"));
    const SpeechSynthesizer::Speech fallen =
        synthesizer.speak(QStringLiteral("次は、駅前です。"), SpeechSettings{}, never);
    // This fixture has no TearDown that restores the program, so it is done here, before the
    // checks.
    OpenJTalkVoice::setProgram(QString());
    EXPECT_FALSE(fallen.byOpenJTalk);
    EXPECT_GT(fallen.samples.size(), size_t(fallen.sampleRate)) << "espeak-ng spoke it";
    EXPECT_TRUE(mapsEspeak());
}

TEST_F(RealOpenJTalk, RateAndPitchReachTheVoice) {
    SpeechSettings slow;
    slow.rate = 100;
    SpeechSettings fast;
    fast.rate = 350;
    const auto length = [](const SpeechSettings& settings) {
        return OpenJTalkVoice::synthesize(QStringLiteral("ツギワ、エキマエデス。"), settings,
                                          [] { return false; })
            .samples.size();
    };
    // The rates differ by a factor of 350 / 100 = 3.5, but only a factor of 2 in length is asked
    // for, which leaves room for pauses that need not shrink in step.
    EXPECT_GT(length(slow), 2 * length(fast));
    SpeechSettings high;
    high.pitch = 100;
    // The first two arguments are passed over; what remains must be exactly the pitch option and
    // its value, so a further argument would fail here.
    EXPECT_EQ(OpenJTalkVoice::voiceArguments(high).mid(2),
              (QStringList{QStringLiteral("-fm"), QStringLiteral("6.00")}));
}

// A table of sentences through both engines: the kana each speaks.
struct SpokenCase {
    const char* name;
    const char* text;
    const char* kana; // what both engines' readings contain
};

class BothEngines : public ::testing::TestWithParam<SpokenCase> {};

// The espeak-ng half does not depend on Open JTalk; the other half runs only where that is
// installed. It ends with a return and not a skip, so the first half still counts as a passed
// test.
TEST_P(BothEngines, SpeakTheKanaTheReaderGives) {
    const SpokenCase& row = GetParam();
    SpeechSynthesizer synthesizer;
    ASSERT_TRUE(synthesizer.isValid());
    SpeechSettings espeak;
    // Has to be set, because default settings choose Open JTalk where it works, as the second half
    // expects.
    espeak.engine = SpeechSettings::Engine::Espeak;
    const QString expected = QString::fromUtf8(row.kana);
    const auto never = [] { return false; };
    const SpeechSynthesizer::Speech byEspeak =
        synthesizer.speak(QString::fromUtf8(row.text), espeak, never);
    EXPECT_TRUE(byEspeak.reading.contains(expected)) << byEspeak.reading.toStdString();
    if (!openJTalkInstalled())
        return;
    const SpeechSynthesizer::Speech byOpenJTalk =
        synthesizer.speak(QString::fromUtf8(row.text), SpeechSettings{}, never);
    ASSERT_TRUE(byOpenJTalk.byOpenJTalk) << byOpenJTalk.problem.toStdString();
    EXPECT_TRUE(byOpenJTalk.reading.contains(expected)) << byOpenJTalk.reading.toStdString();
}

// The rows after the first aim at one reading rule each: は spoken as ワ after 方, 230 with 円 as
// ニヒャクサンジュー and エン, and 3 before 番 as サンバン.
INSTANTIATE_TEST_SUITE_P(
    Sentences, BothEngines,
    ::testing::Values(SpokenCase{"StopName", "次は、市役所前です。", "シヤクショマエ"},
                      SpokenCase{"Particle", "お降りの方はお知らせください。", "カタワ"},
                      SpokenCase{"AmountWithCounter", "運賃は230円です。",
                                 "ニヒャクサンジューエン"},
                      SpokenCase{"DigitsBeforeCounter", "3番のりばです。", "サンバン"}),
    [](const ::testing::TestParamInfo<SpokenCase>& info) { return std::string(info.param.name); });

TEST_F(RealOpenJTalk, ARouteIsMadeAheadAndForwardPlaysItAtOnce) {
    ASSERT_TRUE(AudioDevice::instance().open());
    TempDir dir;
    JapaneseSpeechEngine engine(dir.filePath("speech.conf"));
    ASSERT_TRUE(engine.start());
    QList<QByteArray> wavs;
    QObject::connect(&engine, &JapaneseSpeechEngine::speechStarted,
                     [&wavs](const QByteArray& wav) { wavs << wav; });
    const QStringList texts{QStringLiteral("次は、市役所前です。"),
                            QStringLiteral("次は、駅前です。"), QStringLiteral("終点です。")};
    engine.prepare(texts);
    HeldWait::until([&] { return engine.cache().count() == 3; }, 20000);
    ASSERT_EQ(engine.cache().count(), 3);
    // Started only once all three texts are cached, so the 150 ms bound measures the start of
    // playback and no synthesis.
    QElapsedTimer clock;
    clock.start();
    engine.speak(texts[1]);
    HeldWait::until([&] { return !wavs.isEmpty(); }, 5000);
    EXPECT_LT(clock.elapsed(), 150) << "a ready announcement starts at once";
    ASSERT_EQ(wavs.size(), 1);
    std::vector<qint16> samples;
    int rate = 0;
    ASSERT_TRUE(WavData::toPcm16(wavs[0], samples, rate));
    EXPECT_EQ(rate, AudioDevice::sampleRate) << "ready for the mixer as it is";
    EXPECT_TRUE(engine.lastReading().contains(QStringLiteral("エキマエ")));

    // Another rate makes other speech: not the ready one; the route's
    // speech is made again in it.
    SpeechSettings faster = engine.settings();
    faster.rate = 300;
    engine.setSettings(faster);
    // The entries for the old rate stay in the cache beside the new ones: 3 + 3 = 6.
    HeldWait::until([&] { return engine.cache().count() == 6; }, 20000);
    EXPECT_EQ(engine.cache().count(), 6);
    engine.speak(texts[1]);
    HeldWait::until([&] { return wavs.size() == 2; }, 10000);
    ASSERT_EQ(wavs.size(), 2);
    // The list was not cleared, so index 1 is the second announcement: the same text at a higher
    // rate takes fewer bytes.
    EXPECT_LT(wavs[1].size(), wavs[0].size());
    engine.stop();
}

} // namespace
