#include "Hy3Csv.h"
#include "board/FareFile.h"
#include "support/TempDir.h"

#include "support/CaseName.h"
#include "support/ReadFault.h"
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun hy3tool(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(HY3TOOL_PATH), args);
    process.waitForFinished(30000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString sampleCsv = QStringLiteral(FAREBOARD_SAMPLES_DIR "/12.csv");
const QString sampleHy3 = QStringLiteral(FAREBOARD_SAMPLES_DIR "/12.hy3");

TEST(Hy3Tool, SampleFareFileIsBuiltFromItsCsv) {
    TempDir dir;
    const QString built = dir.filePath("12.hy3");
    const ToolRun run = hy3tool({"build", sampleCsv, "-o", built});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(readAll(built), readAll(sampleHy3));
}

TEST(Hy3Tool, DumpGivesTheCsvBackAndBuildingItGivesTheSameFile) {
    const ToolRun dump = hy3tool({"dump", sampleHy3});
    ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    EXPECT_EQ(dump.out.toUtf8(), readAll(sampleCsv));

    TempDir dir;
    const QString csv = dir.write("again.csv", dump.out.toUtf8());
    ASSERT_EQ(hy3tool({"build", csv, "-o", dir.filePath("again.hy3")}).exitCode, 0);
    EXPECT_EQ(readAll(dir.filePath("again.hy3")), readAll(sampleHy3));
}

TEST(Hy3Tool, CheckPrintsWhatTheBoardWouldSay) {
    const ToolRun loaded = hy3tool({"check", sampleHy3, "--section", "1"});
    EXPECT_EQ(loaded.exitCode, 0);
    EXPECT_TRUE(loaded.out.startsWith(QStringLiteral("loaded 15 stops\n駅前")))
        << loaded.out.toStdString();

    const ToolRun beyond = hy3tool({"check", sampleHy3, "--section", "999"});
    EXPECT_EQ(beyond.exitCode, 1);
    EXPECT_EQ(beyond.out, QStringLiteral("指定した区間はデータの数よりも多いです...\r\n"
                                         "  解決法：正しい区間を入力して下さい.\n"));

    const ToolRun missing = hy3tool({"check", QStringLiteral(FAREBOARD_SAMPLES_DIR "/99.hy3")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, QStringLiteral("指定した系統のデータがありません...\n"));
}

// A disk that fails under the fare file: the board's message names the file
// and says why in Japanese, with nothing of the C library's English.
TEST(Hy3Tool, CheckOfAFileThatCannotBeReadSaysWhyInJapanese) {
    TempDir dir;
    const QString path = dir.filePath("12.hy3");
    QFile::copy(sampleHy3, path);
    QProcess process;
    process.setProcessEnvironment(readFaultEnvironment(QStringLiteral(READ_FAULT_SHIM_PATH), path));
    process.start(QStringLiteral(HY3TOOL_PATH), {QStringLiteral("check"), path});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_EQ(process.exitCode(), 1) << out.toStdString();
    EXPECT_EQ(out, QStringLiteral("運賃データのファイル %1 を読み込めませんでした"
                                  "（入出力エラーが起きました）。\n")
                       .arg(path));
}

TEST(Hy3Tool, UsageOnHelpAndOnBadCommands) {
    const ToolRun help = hy3tool({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("usage: hy3tool build")));
    const ToolRun bad = hy3tool({"frobnicate"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("unknown command")));
}

struct CsvError {
    const char* name;
    QString csv;
    QString message; // the start of the error, naming line and column
};

class Hy3CsvErrors : public ::testing::TestWithParam<CsvError> {};

TEST_P(Hy3CsvErrors, NameTheLineAndColumn) {
    QString error;
    EXPECT_FALSE(Hy3Csv::parse(GetParam().csv, &error));
    EXPECT_TRUE(error.startsWith(GetParam().message)) << error.toStdString();
}

QString manyRows(int count) {
    QString csv = QStringLiteral("name,ticket,1\n");
    for (int k = 0; k < count; ++k)
        csv += QStringLiteral("s,1,170\n");
    return csv;
}

INSTANTIATE_TEST_SUITE_P(
    Csv, Hy3CsvErrors,
    ::testing::Values(
        CsvError{"NameWithoutCp932Form", QStringLiteral("name,ticket,1\nok,1,2\n駅😀,2,3\n"),
                 QStringLiteral("line 3, column 1 (name): ")},
        CsvError{"FareOver16Bits", QStringLiteral("name,ticket,1,2\n駅前,1,170,40000\n"),
                 QStringLiteral("line 2, column 4 (2): \"40000\" is not a 16-bit integer")},
        CsvError{"TicketNotANumber", QStringLiteral("name,ticket\n駅前,x\n"),
                 QStringLiteral("line 2, column 2 (ticket): \"x\"")},
        CsvError{"TooManyRows", manyRows(302), QStringLiteral("line 303: more than 301 stops")},
        CsvError{"WrongHeader", QStringLiteral("stop,ticket\n"),
                 QStringLiteral("line 1, column 1")},
        CsvError{"UnterminatedQuote", QStringLiteral("name,ticket\n\"駅前,1\n"),
                 QStringLiteral("line 2: unterminated quote")}),
    CaseName());

TEST(Hy3Csv, MissingColumnsAreZeroAndQuotedNamesKeepCommas) {
    QString error;
    const auto records = Hy3Csv::parse(
        QStringLiteral("name,ticket,1,2,3\r\n\"A,B\",4,170\r\n\"say \"\"hi\"\"\",5\r\n"), &error);
    ASSERT_TRUE(records) << error.toStdString();
    ASSERT_EQ(records->size(), 2u);
    EXPECT_EQ((*records)[0].StopName, QStringLiteral("A,B"));
    EXPECT_EQ((*records)[0].fare(1), 170);
    EXPECT_EQ((*records)[0].fare(2), 0);
    EXPECT_EQ((*records)[1].StopName, QStringLiteral("say \"hi\""));
    const auto back = Hy3Csv::parse(Hy3Csv::write(*records), &error);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)[1].StopName, QStringLiteral("say \"hi\""));
    EXPECT_EQ((*back)[0].Fares, (*records)[0].Fares);
}

} // namespace
