#include "support/CaseName.h"
#include "support/TempDir.h"

#include "sound/core/OpenJTalkVoice.h"
#include "sound/core/SpeechSettings.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

// The sound, speech and barcode libraries are opened when they are first
// needed. Each one missing takes away what it serves and nothing else, as
// when its device or engine cannot be made, with one warning naming it.

namespace {

struct ProbeRun {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
    QString value(const QString& name) const {
        const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(name),
                                      QRegularExpression::MultilineOption);
        return line.match(out).captured(1);
    }
};

// The environment in which dlopen fails for the libraries whose file
// names contain one of `words` (comma-separated).
QProcessEnvironment withUnloadable(const QString& words) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(LOAD_FAULT_SHIM_PATH));
    environment.insert(QStringLiteral("FAREBOARD_UNLOADABLE"), words);
    // The sanitizer runtime wants to be first in the preload list; the
    // shim carries none of its own.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":verify_asan_link_order=0"));
    return environment;
}

// `unloadable` as above; `brokenFile`, when given, is found first on the
// library path as an empty file: a damaged copy of a library that another
// one needs, which the loader itself opens.
ProbeRun runProbe(const QString& unloadable, const QString& brokenFile) {
    const TempDir brokenLibraries;
    QProcessEnvironment environment = withUnloadable(unloadable);
    if (!brokenFile.isEmpty()) {
        brokenLibraries.write(brokenFile, QByteArray());
        environment.insert(QStringLiteral("LD_LIBRARY_PATH"), brokenLibraries.path());
    }
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(LIBRARY_PROBE_PATH),
                {QStringLiteral(FAREBOARD_SAMPLES_DIR), QStringLiteral(FAREBOARD_SOUND_DECODER)});
    ProbeRun run;
    run.finished = probe.waitForFinished(30000);
    if (!run.finished)
        probe.kill();
    probe.waitForFinished();
    run.exitCode = probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -1;
    run.out = QString::fromUtf8(probe.readAllStandardOutput());
    run.err = QString::fromUtf8(probe.readAllStandardError());
    return run;
}

qsizetype loadWarnings(const QString& err) {
    return err.count(QStringLiteral("を読み込めないため"));
}

struct Missing {
    const char* name;
    const char* unloadable; // a word of the library's file name; "" for none
    const char* brokenFile; // a library file found empty; "" for none
    const char* warningNames;
    const char* caption;
    const char* sound;
    bool barcode;
    const char* english = "Flite (cmu_us_slt)"; // the English voice made
    // Only a fallback where Open JTalk speaks: loaded when Open JTalk first
    // fails, so its absence takes nothing away at the start.
    bool fallbackOfOpenJTalk = false;
};

class MissingLibrary : public ::testing::TestWithParam<Missing> {};

TEST_P(MissingLibrary, TakesAwayOnlyWhatItServes) {
    const Missing& c = GetParam();
    const ProbeRun run = runProbe(QString::fromUtf8(c.unloadable), QString::fromUtf8(c.brokenFile));
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const bool spokenByOpenJTalk =
        c.fallbackOfOpenJTalk && OpenJTalkVoice::missingPart(SpeechSettings{}).isEmpty();
    EXPECT_EQ(run.value(QStringLiteral("caption")),
              spokenByOpenJTalk ? QStringLiteral("音合使用可") : QString::fromUtf8(c.caption));
    EXPECT_EQ(run.value(QStringLiteral("sound")), QString::fromUtf8(c.sound));
    EXPECT_EQ(run.value(QStringLiteral("english")), QString::fromUtf8(c.english));
    const int barcodeInk = run.value(QStringLiteral("barcode")).toInt();
    if (c.barcode)
        EXPECT_GT(barcodeInk, 500);
    else
        EXPECT_EQ(barcodeInk, 0);
    // The rest of the ticket: frame, texts, the inverse "整理券" box.
    EXPECT_GT(run.value(QStringLiteral("ticket")).toInt() - barcodeInk, 1500);
    if (*c.warningNames && !spokenByOpenJTalk) {
        EXPECT_EQ(loadWarnings(run.err), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.warningNames))) << run.err.toStdString();
    } else {
        EXPECT_EQ(loadWarnings(run.err), 0) << run.err.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    OptionalLibraries, MissingLibrary,
    ::testing::Values(
        Missing{"NothingMissing", "", "", "", "音合使用可", "plays", true},
        Missing{"Mixer", "libSDL2_mixer", "", "音の再生は使えません", "音合使用可", "silent", true},
        Missing{"BrokenSdl", "", FAREBOARD_SDL_SONAME, "音の再生は使えません", "音合使用可",
                "silent", true},
        Missing{"Espeak", "libespeak-ng", "", "音声合成は使えません", "音合使用不可", "plays", true,
                "Flite (cmu_us_slt)", true},
        // English falls back to espeak-ng; the Japanese does not need Flite.
        Missing{"Flite", "libflite", "", "英語の音声合成は使えません", "音合使用可", "plays", true,
                "espeak-ng (en-us)"},
        Missing{"Mecab", "libmecab", "", "漢字の読みは使えません", "音合使用不可", "plays", true},
        Missing{"Zint", "libzint", "", "バーコードは使えません", "音合使用可", "plays", false}),
    CaseName());

// The executable itself needs none of them before main.
TEST(OptionalLibraries, TheProgramIsNotLinkedToAnyOfThem) {
    QProcess dump;
    dump.start(QStringLiteral(FAREBOARD_OBJDUMP),
               {QStringLiteral("-p"), QStringLiteral(FAREBOARD_PATH)});
    ASSERT_TRUE(dump.waitForFinished(30000));
    const QString headers = QString::fromUtf8(dump.readAllStandardOutput());
    ASSERT_TRUE(headers.contains(QStringLiteral("NEEDED"))) << headers.toStdString();
    const QRegularExpression needed(
        QStringLiteral("NEEDED\\s+\\S*(SDL2|espeak|mecab|zint|flite)\\S*"));
    EXPECT_FALSE(headers.contains(needed)) << needed.match(headers).captured(0).toStdString();
}

// Without all four the program still starts and draws its board.
TEST(OptionalLibraries, TheProgramDrawsItsBoardWithoutAnyOfThem) {
    const TempDir home;
    QProcessEnvironment environment =
        withUnloadable(QStringLiteral("libSDL2_mixer,libespeak-ng,libmecab,libzint"));
    environment.insert(QStringLiteral("FAREBOARD_REPORT_FIRST_FRAME"), QStringLiteral("1"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(FAREBOARD_PATH),
                  {QStringLiteral("--settings"), home.filePath(QStringLiteral("fareboard.in4"))});
    QString out;
    while (!out.contains(QStringLiteral("painted")) && program.waitForReadyRead(20000))
        out += QString::fromUtf8(program.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("painted")))
        << QString::fromUtf8(program.readAllStandardError()).toStdString();
    EXPECT_EQ(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished();
}

} // namespace
