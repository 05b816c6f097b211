/*
 * Runs the fareboard-announce program as a separate process and judges it by exit code, both
 * output streams and the WAV files it leaves. The fixture owns two scratch folders, one given to
 * the tool as its configuration home and one for route files and results. The commands under test
 * are reading, wav and export, each also with --english. Exported speech is checked against
 * SpeechSynthesizer called directly in the test.
 */
#include "support/CaseName.h"
#include "support/NamedPipe.h"
#include "support/TempDir.h"

#include "platform/core/Cp932.h"
#include "sound/core/OpenJTalkVoice.h"
#include "sound/core/SpeechSettings.h"
#include "sound/core/SpeechSynthesizer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The tool runs with a configuration folder of its own, so neither the
// machine's readings.csv nor its voice settings reach it.
ToolRun announce(const QStringList& args, const QString& configHome) {
    QProcess process;
    // The rest of the environment is passed on; only the configuration home is replaced.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ANNOUNCE_TOOL_PATH), args);
    // Waits for up to a minute, since the tool may have to synthesise a whole route. The streams
    // are read after that, so they hold the complete output.
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

class AnnounceTool : public ::testing::Test {
protected:
    // Uses the same configuration folder for every run in a test, so settings written before a
    // call are in force for it.
    ToolRun run(const QStringList& args) { return announce(args, m_config.path()); }
    // The tool's voice settings, in the configuration folder it is given.
    void writeSpeechSettings(const QByteArray& text) {
        // The tool looks for its files in "fareboard" below the configuration home. A second call
        // replaces the settings, which lets one test try both engines.
        QDir(m_config.path()).mkpath("fareboard");
        m_config.write("fareboard/speech.conf", text);
    }
    // The number of samples of a mono 16-bit WAV file the tool wrote.
    static qsizetype wavSamples(const QString& path) {
        // Gives -1 for a file that cannot be read or is no WAV, so any comparison with a positive
        // length fails. A header of exactly 44 bytes is assumed, and the rest is taken as samples
        // of two bytes: 44144 bytes make 22050 samples, one second at 22050 Hz.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray bytes = file.readAll();
        if (!bytes.startsWith("RIFF") || bytes.size() < 44)
            return -1;
        return (bytes.size() - 44) / 2;
    }

    // Kept apart from m_dir so that a readings.csv written there is used only when the tool is
    // pointed at that folder.
    TempDir m_config;
    TempDir m_dir;
};

// Each engine's own reading: Open JTalk's from its analysis (its long
// vowel in オーリ is what it says), espeak-ng's from the program's reader.
TEST_F(AnnounceTool, ReadingPrintsWhatTheVoiceSays) {
    const char* const text = "次は、市役所前です。お降りの方は、ボタンでお知らせください。";
    writeSpeechSettings("[voice]\nengine=espeak-ng\n");
    const ToolRun espeak = run({"reading", text});
    EXPECT_EQ(espeak.exitCode, 0) << espeak.err;
    // The particle は is written as it is spoken, ワ, in both readings; the engines differ in お降り,
    // オオリ here and オーリ below.
    EXPECT_EQ(espeak.out,
              "ツギワ、シヤクショマエデス。オオリノカタワ、ボタンデオシラセクダサイ。\n");
    EXPECT_EQ(espeak.err, "");
    // Open JTalk may not be installed on the machine. The test then ends here, having checked the
    // espeak-ng half, and does not fail.
    if (!OpenJTalkVoice::missingPart(SpeechSettings{}).isEmpty())
        return;
    writeSpeechSettings("[voice]\nengine=open-jtalk\n");
    const ToolRun openJTalk = run({"reading", text});
    EXPECT_EQ(openJTalk.exitCode, 0) << openJTalk.err;
    EXPECT_EQ(openJTalk.out,
              "ツギワ、シヤクショマエデス。オーリノカタワ、ボタンデオシラセクダサイ。\n");
    EXPECT_EQ(openJTalk.err, "");
}

TEST_F(AnnounceTool, WithoutOpenJTalkTheToolSaysSoOnceAndSpeaksWithEspeak) {
    // Naming a voice file that does not exist forces the fallback, whether or not Open JTalk is
    // installed.
    writeSpeechSettings(
        "[voice]\nengine=open-jtalk\nfile=" + m_dir.filePath("none.htsvoice").toUtf8() + "\n");
    const ToolRun wav = run({"wav", "次は、駅前です。", "-o", m_dir.filePath("a.wav")});
    EXPECT_EQ(wav.exitCode, 0) << wav.err;
    EXPECT_NE(wav.err.find("none.htsvoice"), std::string::npos) << wav.err;
    EXPECT_NE(wav.err.find("espeak-ng"), std::string::npos) << wav.err;
    // One line break means one message, however many times the tool turns to the voice during the
    // run.
    EXPECT_EQ(std::count(wav.err.begin(), wav.err.end(), '\n'), 1) << wav.err;
    EXPECT_GT(wavSamples(m_dir.filePath("a.wav")), 22050);
}

TEST_F(AnnounceTool, ReadingUsesTheFolderDictionaryAndTellsItsFaults) {
    m_dir.write("readings.csv", "川端橋,かわばたばし\n壊れた行\n");
    // Without --folder the dictionary is not consulted, and 橋 gets its other reading, キョー.
    const ToolRun plain = run({"reading", "次は、川端橋です。"});
    EXPECT_EQ(plain.out, "ツギワ、カワバタキョーデス。\n");
    const ToolRun folder = run({"reading", "次は、川端橋です。", "--folder", m_dir.path()});
    EXPECT_EQ(folder.exitCode, 0) << "a faulty line does not stop the rest";
    EXPECT_EQ(folder.out, "ツギワ、カワバタバシデス。\n");
    EXPECT_NE(folder.err.find("2 行目"), std::string::npos) << folder.err;
}

// Named pipes in place of the user's reading dictionary and voice settings:
// the tool says why the dictionary is not read and speaks with the default
// voice, instead of waiting for ever to open them.
TEST_F(AnnounceTool, PipesInPlaceOfItsConfigurationFilesAreNotWaitedFor) {
    // The folder must exist before a pipe can be made inside it.
    ASSERT_TRUE(QDir().mkpath(m_config.filePath(QStringLiteral("fareboard"))));
    const NamedPipe readings(m_config.filePath(QStringLiteral("fareboard/readings.csv")));
    const NamedPipe voice(m_config.filePath(QStringLiteral("fareboard/speech.conf")));
    ASSERT_TRUE(readings.made() && voice.made());
    // The process is handled here and not through run(), because a tool that waits on a pipe has
    // to be noticed after 20 seconds and stopped.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
    process.setProcessEnvironment(environment);
    const QString wav = m_dir.filePath(QStringLiteral("out.wav"));
    process.start(
        QStringLiteral(ANNOUNCE_TOOL_PATH),
        {QStringLiteral("wav"), QStringLiteral("次は、市役所前です。"), QStringLiteral("-o"), wav});
    const bool finished = process.waitForFinished(20000);
    if (!finished) {
        // The second wait lets the killed process really end before the QProcess object and the
        // pipes go away.
        process.kill();
        process.waitForFinished();
    }
    ASSERT_TRUE(finished) << "the tool waited on a pipe";
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 0) << err.toStdString();
    // The message says that the path is not an ordinary file.
    EXPECT_TRUE(err.contains(QStringLiteral("通常のファイルではありません"))) << err.toStdString();
    EXPECT_GT(wavSamples(wav), 0);
}

// The reading goes on without the character, so the exit code stays 0; the message on the error
// stream is the only sign that something was dropped.
TEST_F(AnnounceTool, AKanjiWithoutReadingIsLeftOutAndNamed) {
    const ToolRun reading = run({"reading", "穝前"});
    EXPECT_EQ(reading.exitCode, 0);
    EXPECT_EQ(reading.out.find("穝"), std::string::npos) << reading.out;
    EXPECT_NE(reading.err.find("「穝」"), std::string::npos) << reading.err;
}

TEST_F(AnnounceTool, WavWritesTheSpeech) {
    const QString out = m_dir.filePath("speech.wav");
    const ToolRun wav = run({"wav", "次は、市役所前です。", "-o", out});
    ASSERT_EQ(wav.exitCode, 0) << wav.err;
    // Some ten morae: more than a second of speech at 22050 Hz.
    EXPECT_GT(wavSamples(out), 22050);
    const ToolRun unwritable =
        run({"wav", "駅前", "-o", m_dir.filePath("no/such/folder/speech.wav")});
    // Code 1 stands for work that failed although the arguments were right; wrong arguments give
    // 2, as the usage table below shows.
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("no/such/folder"), std::string::npos) << unwritable.err;
}

// Every item of the broadcast file becomes NNN.wav, the same speech the
// board would synthesise, ready to be edited and put back as a recording.
TEST_F(AnnounceTool, ExportWritesOneWavPerItemAsLongAsItsSpeech) {
    // The third item contains a comma and is therefore quoted in the file; without the quotes the
    // text would end at 終点.
    const QStringList texts = {"ご乗車ありがとうございます。", "次は、川端橋です。",
                               "\"次は、終点, 営業所です。\""};
    QString broadcast;
    for (const QString& text : texts)
        broadcast += text + QStringLiteral(",1,1\r\n");
    // The broadcast file is encoded in CP932, whereas readings.csv is written as the UTF-8 of this
    // source.
    m_dir.write("12TP.CSV", *Cp932::encode(broadcast));
    m_dir.write("readings.csv", "川端橋,かわばたばし\n");
    const QString out = m_dir.filePath("export");
    // The route is given as 00012 and the file is named 12TP.CSV, so the tool has to drop the
    // leading zeros and accept capitals in the name.
    const ToolRun exported = run({"export", m_dir.path(), "00012", "-o", out});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_NE(exported.out.find("002.wav  ツギワ、カワバタバシデス。"), std::string::npos)
        << exported.out;
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList({"001.wav", "002.wav", "003.wav"}));

    // Speaks the same texts inside the test as a reference. No speech.conf was written, so the
    // tool runs with its defaults and SpeechSettings{} matches it.
    SpeechSynthesizer synthesizer;
    ASSERT_TRUE(synthesizer.isValid());
    // What the tool should have spoken after its own preparation: the dictionary's reading put in
    // place of 川端橋, and the quotes around the third item removed.
    const QStringList spoken = {"ご乗車ありがとうございます。", "次は、カワバタバシです。",
                                "次は、終点, 営業所です。"};
    for (int i = 0; i < spoken.size(); ++i) {
        const std::vector<qint16> samples =
            synthesizer.speak(spoken[i], SpeechSettings{}, [] { return false; }).samples;
        // The item number is padded to three digits, so the first one is 001.wav. Equal sample
        // counts stand for equal speech; the samples themselves are not compared.
        EXPECT_EQ(wavSamples(QDir(out).filePath(
                      QStringLiteral("%1.wav").arg(i + 1, 3, 10, QLatin1Char('0')))),
                  qsizetype(samples.size()))
            << "item " << i + 1;
    }
}

struct UsageCase {
    const char* name;
    QStringList args;
    int exitCode;
    const char* message; // in the output or the error
};

// Takes the parameter through WithParamInterface, because TestWithParam would bring in a second
// ::testing::Test beside the one from AnnounceTool.
class AnnounceToolUsage : public AnnounceTool, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(AnnounceToolUsage, ExitsWithItsCodeAndSaysWhy) {
    const ToolRun result = run(GetParam().args);
    EXPECT_EQ(result.exitCode, GetParam().exitCode);
    // Both streams are searched together, since the help goes to the standard output and the
    // errors do not. The check below then makes sure that a failed run leaves the standard output
    // empty for whoever reads it.
    EXPECT_NE((result.out + result.err).find(GetParam().message), std::string::npos)
        << result.out << result.err;
    if (GetParam().exitCode != 0) {
        EXPECT_EQ(result.out, "") << "errors go to the standard error";
    }
}

// The codes form a rule: 0 for help, 2 for arguments that make no sense, 1 for a sound command
// that cannot be carried out. ExportMissingRoute is of the last kind, as its arguments are
// complete but the route's file cannot be found.
INSTANTIATE_TEST_SUITE_P(
    Arguments, AnnounceToolUsage,
    ::testing::Values(
        UsageCase{"Help", {"--help"}, 0, "使い方: fareboard-announce reading 文"},
        UsageCase{"NoCommand", {}, 2, "fareboard-announce: コマンドがありません"},
        UsageCase{"UnknownCommand", {"speak", "x"}, 2, "知らないコマンドです: speak"},
        UsageCase{"ReadingWithoutText", {"reading"}, 2, "reading には文を 1 つ指定します"},
        UsageCase{
            "ReadingUnknownOption", {"reading", "x", "--fast"}, 2, "使えない引数です: --fast"},
        UsageCase{"WavWithoutOutput", {"wav", "x"}, 2, "wav には 文 -o 出力.wav を指定します"},
        UsageCase{"ExportWithoutOutput",
                  {"export", "/tmp", "12"},
                  2,
                  "export には 路線フォルダー 系統 -o フォルダー を指定します"},
        UsageCase{"ExportMissingRoute",
                  {"export", "/nonexistent", "12", "-o", "/tmp/unused"},
                  1,
                  "12tp.csv: ファイルがないか、読めません"}),
    CaseName());

} // namespace

namespace {

// --english: the names in Latin letters as the sign shows them, and the
// English announcements of a route as files of their own, the operator's
// English names (12en.csv) before the reading.
TEST_F(AnnounceTool, EnglishReadsNamesInLatinLettersAndExportsTheEnglish) {
    // The option is given before the text here and after it in the next run; both orders must
    // work.
    const ToolRun name = run({"reading", "--english", "市役所前"});
    EXPECT_EQ(name.exitCode, 0) << name.err;
    EXPECT_EQ(name.out, "Shiyakusho-mae\n");
    const ToolRun block = run({"reading", "本町三丁目", "--english"});
    EXPECT_EQ(block.out, "Honmachi 3-chome\n");

    const QString out = m_dir.filePath(QStringLiteral("english"));
    // Uses route 12 of the samples, whose English name list gives some stops a name of their own.
    const ToolRun exported = run({"export", FAREBOARD_SAMPLES_DIR, "12", "-o", out, "--english"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_NE(exported.out.find("002-en.wav  The next stop is Shiyakusho-mae.\n"),
              std::string::npos)
        << exported.out;
    // This name is a translation and not a reading in Latin letters, so it can only have come from
    // the operator's list.
    EXPECT_NE(exported.out.find("005-en.wav  The next stop is Prefectural Hospital.\n"),
              std::string::npos)
        << "the operator's English name";
    EXPECT_NE(exported.out.find("015-en.wav  This is the last stop, Eigyosho.\n"),
              std::string::npos);
    // An item without English leaves a gap in the numbers: the next file is still 002-en.wav, so a
    // number means the same item in both languages.
    EXPECT_FALSE(QFileInfo::exists(QDir(out).filePath(QStringLiteral("001-en.wav"))))
        << "the greeting has no English";
    // At 22050 Hz, 16000 samples are about 0.7 seconds, a low bound that an empty or broken file
    // would miss.
    EXPECT_GT(wavSamples(QDir(out).filePath(QStringLiteral("002-en.wav"))), 16000);

    const QString wav = m_dir.filePath(QStringLiteral("next.wav"));
    // A Japanese name inside an English sentence must be turned into Latin letters before it is
    // spoken, for a single WAV as well as for an export.
    const ToolRun spoken = run({"wav", "The next stop is 市役所前.", "-o", wav, "--english"});
    ASSERT_EQ(spoken.exitCode, 0) << spoken.err;
    EXPECT_GT(wavSamples(wav), 16000);
}

} // namespace
