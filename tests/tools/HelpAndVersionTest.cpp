/*
 * Starts command-line programs as child processes with help or version options and checks how each
 * run ends, what it prints and in which language. The table at the bottom gives the program, its
 * arguments and the expected start of its output; one test body runs them all. It reads the two
 * streams after the process has ended, so the checks see the whole output. Only the start of the
 * output is pinned, so later help lines and the digits after "0." can change without touching a
 * row.
 */
#include "support/CaseName.h"
#include "support/NoDisplay.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct PrintCase {
    const char* name;
    const char* program;
    QStringList args;
    QString firstLine; // how the output begins
};

class HelpAndVersion : public ::testing::TestWithParam<PrintCase> {};

// Every program answers --help and --version at once, in Japanese, with no
// display to open a window on: one that tried would fail to start.
TEST_P(HelpAndVersion, PrintInJapaneseWithoutADisplay) {
    const PrintCase& c = GetParam();
    QProcess process;
    startWithoutDisplay(process, QString::fromUtf8(c.program), c.args);
    // ASSERT, because the exit code and the streams mean nothing while the process still runs.
    ASSERT_TRUE(process.waitForFinished(20000)) << "still running: a window opened";
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(out.startsWith(c.firstLine)) << out.toStdString();
    // One kana or common kanji anywhere is enough, but version output needs one too, after its
    // "fareboard 0." start.
    static const QRegularExpression japanese(
        QStringLiteral("[\\x{3040}-\\x{30FF}\\x{4E00}-\\x{9FFF}]"));
    EXPECT_TRUE(out.contains(japanese)) << out.toStdString();
    // Three English words in a row are a sentence left in the other language.
    static const QRegularExpression english(
        QStringLiteral("\\b[A-Za-z]{2,} [a-z]{2,} [a-z]{2,}\\b"));
    // The words must be letters with single spaces between them: "fareboard-announce reading"
    // gives two in a row and passes, while a third lower-case word after it would fail.
    EXPECT_FALSE(out.contains(english)) << out.toStdString();
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
}

// An option must also win over what stands before it: {"/tmp", "-h"} and {"build", "--help"} print
// usage instead of acting on the folder or the command.
INSTANTIATE_TEST_SUITE_P(
    Programs, HelpAndVersion,
    ::testing::Values(
        PrintCase{"BoardHelp", FAREBOARD_PATH, {"--help"}, QStringLiteral("使い方: ")},
        PrintCase{"BoardVersion", FAREBOARD_PATH, {"--version"}, QStringLiteral("fareboard 0.")},
        PrintCase{"EditorHelp",
                  FAREBOARD_EDITOR_PATH,
                  {"--help"},
                  QStringLiteral("使い方: fareboard-editor")},
        PrintCase{"EditorHelpAfterAFolder",
                  FAREBOARD_EDITOR_PATH,
                  {"/tmp", "-h"},
                  QStringLiteral("使い方: fareboard-editor")},
        PrintCase{"EditorVersion",
                  FAREBOARD_EDITOR_PATH,
                  {"--version"},
                  QStringLiteral("fareboard-editor 0.")},
        PrintCase{"Hy3toolHelp", HY3TOOL_PATH, {"--help"}, QStringLiteral("使い方: hy3tool build")},
        PrintCase{"Hy3toolHelpOfACommand",
                  HY3TOOL_PATH,
                  {"build", "--help"},
                  QStringLiteral("使い方: hy3tool build")},
        PrintCase{"Hy3toolVersion", HY3TOOL_PATH, {"--version"}, QStringLiteral("hy3tool 0.")},
        PrintCase{"AnnounceHelp",
                  ANNOUNCE_TOOL_PATH,
                  {"--help"},
                  QStringLiteral("使い方: fareboard-announce reading")},
        PrintCase{"AnnounceVersion",
                  ANNOUNCE_TOOL_PATH,
                  {"-v"},
                  QStringLiteral("fareboard-announce 0.")}),
    CaseName());

} // namespace
