/*
 * Runs hy3tool as a child process to test its build, dump, check and make commands, and calls
 * Hy3Csv directly for parse errors and round trips. Most tests put their input in a temporary
 * folder, run the tool, then compare the exit code, the messages and the files left behind. Where
 * a failure's exit code is pinned, 1 means refused data or a file that could not be read or
 * written, and 2 a command line the tool cannot use. Disk faults are injected through the child's
 * environment, so the test process itself is unaffected. The sample pair 12.csv and 12.hy3 is the
 * fixed reference for byte comparisons.
 */
#include "Hy3Csv.h"
#include "board/core/FareFile.h"
#include "support/TempDir.h"

#include "platform/core/CappedRead.h"
#include "platform/core/TemporaryName.h"
#include "route/core/RouteFolder.h"
#include "support/CaseName.h"
#include "support/KilledSaveLeftover.h"
#include "support/NamedPipe.h"
#include "support/ReadFault.h"
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Waits up to 30 seconds for the tool to end and only then drains both streams, so a finished run
// is returned with its whole output. The given environment replaces the inherited one instead of
// adding to it, which is why fullDisk() starts from a copy of the system environment.
ToolRun hy3tool(const QStringList& args,
                const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(HY3TOOL_PATH), args);
    process.waitForFinished(30000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// A file that cannot be opened gives the same empty array as an empty one, so a missing output
// shows up as a failed comparison with the expected bytes.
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
    // Compared byte for byte: a change to the file format or to 12.csv needs 12.hy3 rebuilt with
    // it.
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
    EXPECT_TRUE(loaded.out.startsWith(QStringLiteral("15 停留所を読み込みました\n駅前")))
        << loaded.out.toStdString();

    const ToolRun beyond = hy3tool({"check", sampleHy3, "--section", "999"});
    EXPECT_EQ(beyond.exitCode, 1);
    // check prints its refusals on standard output, while the errors of build and make are looked
    // for on standard error. The \r\n sits inside the message; the line itself ends in a plain \n.
    EXPECT_EQ(beyond.out, QStringLiteral("指定した区間はデータの数よりも多いです...\r\n"
                                         "  解決法：正しい区間を入力して下さい.\n"));

    const ToolRun missing = hy3tool({"check", QStringLiteral(FAREBOARD_SAMPLES_DIR "/99.hy3")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, QStringLiteral("指定した系統のデータがありません...\n"));
}

// hy3tool with every write under `folder` failing as on a full disk.
QProcessEnvironment fullDisk(const QString& folder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The dynamic linker loads this library into the child ahead of the others, so its functions
    // are found before those of the C library and the tool needs no test hook.
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(WRITE_FAULT_SHIM_PATH));
    env.insert(QStringLiteral("FAREBOARD_FULL_DIR"), folder);
    // AddressSanitizer refuses to start when another library is loaded before its runtime, as a
    // preloaded one is. The setting turns that check off and does nothing in a build without the
    // sanitizer.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("verify_asan_link_order=0"));
    return env;
}

TEST(Hy3Tool, BuildOntoAFullDiskLeavesTheOldFileWhole) {
    TempDir dir;
    // The length is explicit because the literal has a zero byte inside, where a constructor given
    // only the pointer would stop: 2 bytes and the 8 of "old file" make 10.
    const QByteArray old("\x02\x00old file", 10);
    const QString target = dir.write("12.hy3", old);
    const ToolRun run = hy3tool({"build", sampleCsv, "-o", target}, fullDisk(dir.path()));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("に保存できません"))) << run.err.toStdString();
    EXPECT_EQ(readAll(target), old);
    // The list must match exactly, so a partly written file left under another visible name fails
    // the test too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"12.hy3"});
}

// A build killed while it writes leaves the old file whole and its new
// bytes in a temporary named as this program's own, which the next sweep of
// the folder (as the editor makes when it opens it) removes once no save of
// the killed process can be running. A user's file that looks alike stays.
TEST(Hy3Tool, ABuildKilledMidwayLeavesOnlyATemporaryOfOursThatTheNextSweepRemoves) {
    TempDir dir;
    const QString out = dir.filePath(QStringLiteral("12.hy3"));
    ASSERT_TRUE(QFile::copy(sampleHy3, out));
    // This has the form of a temporary, the target's name and a six-letter suffix, so a sweep that
    // went by that form alone would delete it.
    const QString users = dir.write(QStringLiteral("12.hy3.AbCdEf"), "mine");
    QProcessEnvironment env = fullDisk(dir.path());
    env.insert(QStringLiteral("FAREBOARD_KILL_IN_WRITE"), QStringLiteral("1"));
    const ToolRun run = hy3tool({"build", sampleCsv, "-o", out}, env);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(readAll(out), readAll(sampleHy3));

    // Hidden files are listed too, so a temporary whose name starts with a dot is not missed. With
    // the two known names taken out, exactly one entry must remain, and the lines below rely on
    // that when they use left[0].
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral("12.hy3"));
    left.removeAll(QStringLiteral("12.hy3.AbCdEf"));
    ASSERT_EQ(left.size(), 1) << left.join(u' ').toStdString();
    EXPECT_TRUE(TemporaryName::isTemporaryOf(left[0], QStringLiteral("12.hy3")))
        << left[0].toStdString();
    // Made before this process began, as at the next start.
    ASSERT_TRUE(setChangedAnHourAgo(dir.filePath(left[0])));
    // The sweep returns how many files it removed: 1 is the killed build's temporary, and 2 would
    // mean the user's file went with it.
    EXPECT_EQ(RouteFolder::removeLeftovers(dir.path()), 1);
    EXPECT_FALSE(QFile::exists(dir.filePath(left[0])));
    EXPECT_TRUE(QFile::exists(users));
    EXPECT_EQ(readAll(out), readAll(sampleHy3));
}

TEST(Hy3Tool, BuildRefusesWhatTheBoardWouldRefuse) {
    TempDir dir;
    // The CSV itself is well formed. What is refused is a table with a single stop, in the words
    // check uses for a section beyond the data.
    const QString csv = dir.write("one.csv", "name,ticket,1\n駅前,1,170\n");
    const ToolRun run = hy3tool({"build", csv, "-o", dir.filePath("1.hy3")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("指定した区間はデータの数よりも多いです")))
        << run.err.toStdString();
    // A refusal must leave no output behind, not even an empty file.
    EXPECT_FALSE(QFile::exists(dir.filePath("1.hy3")));
}

// A name longer than the sign shows is built whole into the file, with a
// line for it saying where the sign stops; check says the same of the file.
TEST(Hy3Tool, BuildKeepsALongNameWholeAndSaysWhereTheSignStops) {
    TempDir dir;
    // Each of these characters takes two bytes in CP932, so 130 + 2 characters make the 264 bytes
    // named in the message. Of the 255 bytes the sign shows, 127 whole characters fill 254, and
    // the odd byte cannot hold half of another. The shown part therefore ends among the first 130
    // characters, which is why the message quotes a run of the same one and nothing of the last
    // two.
    const QString longName = QString(130, u'駅') + QStringLiteral("北口");
    const QString csv = dir.write("long.csv", (QStringLiteral("name,ticket,1\n駅前,1,170\n") +
                                               longName + QStringLiteral(",2,190\n終点,3,210\n"))
                                                  .toUtf8());
    const QString hy3 = dir.filePath("5.hy3");
    const QString where = QStringLiteral("停留所 2: 停名表示に出るのは先頭 255 バイト（全角 127 "
                                         "文字）の「…駅駅駅駅駅駅」までです（この名前は 264 "
                                         "バイト）\n");
    const ToolRun built = hy3tool({"build", csv, "-o", hy3});
    ASSERT_EQ(built.exitCode, 0) << built.err.toStdString();
    // The notice goes to standard error although the build succeeds with 0. It starts with the
    // file the name was read from: the CSV for build, the fare file for check. Comparing the whole
    // stream also proves that the two short names cause no notice.
    EXPECT_EQ(built.err, QStringLiteral("hy3tool: ") + csv + QStringLiteral(": ") + where);
    const ToolRun dumped = hy3tool({"dump", hy3});
    EXPECT_TRUE(dumped.out.contains(u'\n' + longName + QStringLiteral(",2,190"))) << "kept whole";
    const ToolRun checked = hy3tool({"check", hy3});
    EXPECT_EQ(checked.exitCode, 0);
    EXPECT_EQ(checked.err, QStringLiteral("hy3tool: ") + hy3 + QStringLiteral(": ") + where);
}

// Keeps the name, the ticket and the first `count` fares. section() includes its end index, so a
// count of 4 takes fields 0 to 5. It splits at every comma and knows no quotes, so it suits only
// names without commas.
QString cellsOf(const QString& csvLine, int count) {
    return csvLine.section(u',', 0, count + 1);
}

TEST(Hy3Tool, MakeWritesTheCsvThatBuildTakes) {
    TempDir dir;
    // The file ends in a blank line, which must not count as a fifth name, since --stops says 4.
    const QString names = dir.write("names.txt", "駅前\n市役所前\n中央通り\n本町\n\n");
    const QString csv = dir.filePath("21.csv");
    // A fare is the base plus one step for each zone between the stop where the ticket was taken
    // and this one. The first two stops share zone 1, so riding between them costs the base alone.
    const ToolRun made = hy3tool({"make", "--stops", "4", "--base", "170", "--step", "20",
                                  "--zones", "1,1,2,3", "--names", names, "-o", csv});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const QStringList lines = QString::fromUtf8(readAll(csv)).split(u'\n');
    // The header and four stops are needed before lines[4] may be indexed. The newline at the end
    // of the file adds an empty piece, so the size may be larger.
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(cellsOf(lines[1], 4), QStringLiteral("駅前,1,170,0,0,0"));
    EXPECT_EQ(cellsOf(lines[2], 4), QStringLiteral("市役所前,2,170,170,0,0"));
    // Stop 3 lies in zone 2: tickets 1 and 2 from zone 1 cost 170 + 1 × 20 = 190, its own ticket
    // costs 170, and ticket 4, from a later stop, stays 0.
    EXPECT_EQ(cellsOf(lines[3], 4), QStringLiteral("中央通り,3,190,190,170,0"));
    EXPECT_EQ(cellsOf(lines[4], 4), QStringLiteral("本町,4,210,210,190,170"));

    const ToolRun built = hy3tool({"build", csv, "-o", dir.filePath("21.hy3")});
    ASSERT_EQ(built.exitCode, 0) << built.err.toStdString();
    const ToolRun checked = hy3tool({"check", dir.filePath("21.hy3")});
    EXPECT_TRUE(checked.out.startsWith(QStringLiteral("4 停留所を読み込みました\n駅前")));
}

struct MakeError {
    const char* name;
    QStringList args; // after "make"; NAMES holds three names, BADNAMES one CP932 lacks
    int exitCode;
    QString message;
};

class Hy3ToolMakeErrors : public ::testing::TestWithParam<MakeError> {};

TEST_P(Hy3ToolMakeErrors, SayWhyAndWriteNothing) {
    TempDir dir;
    dir.write("names.txt", "駅前\n市役所前\n終点\n");
    dir.write("bad.txt", "駅前\n😀\n終点\n");
    QStringList args{"make"};
    for (const QString& arg : GetParam().args) {
        // The rows cannot know the temporary folder, so they carry placeholders. Only an argument
        // that equals one as a whole is replaced.
        if (arg == u"NAMES")
            args << dir.filePath("names.txt");
        else if (arg == u"BADNAMES")
            args << dir.filePath("bad.txt");
        else
            args << arg;
    }
    args << "-o" << dir.filePath("out.csv");
    const ToolRun run = hy3tool(args);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_TRUE(run.err.contains(GetParam().message)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("out.csv")));
}

// The fare row counts one zone per stop, as no --zones is given: stop 2 costs 32000 + 500 = 32500
// from ticket 1 and still fits in 16 signed bits, while stop 3 costs 33000, over the limit of
// 32767, and is the one reported. The rows that expect 2 fail on the options themselves, the
// others on the names or the fares.
INSTANTIATE_TEST_SUITE_P(
    Make, Hy3ToolMakeErrors,
    ::testing::Values(
        MakeError{"NamesDoNotMatchTheStops",
                  {"--stops", "4", "--flat", "200", "--names", "NAMES"},
                  1,
                  QStringLiteral("停留所は 4 なのに、名前が 3 あります")},
        MakeError{"FareBeyondSixteenBits",
                  {"--stops", "3", "--base", "32000", "--step", "500", "--names", "NAMES"},
                  1,
                  QStringLiteral("停留所 3、整理券 1 の運賃 33000 円は大きすぎます")},
        MakeError{"ZonesNotNumbers",
                  {"--stops", "3", "--base", "170", "--step", "20", "--zones", "1,x,2", "--names",
                   "NAMES"},
                  2,
                  QStringLiteral("--zones にはコンマで区切った数を指定します")},
        MakeError{"NoRule", {"--stops", "3", "--names", "NAMES"}, 2, QStringLiteral("--flat 円")},
        MakeError{"NameWithoutCp932Form",
                  {"--stops", "3", "--flat", "200", "--names", "BADNAMES"},
                  1,
                  QStringLiteral("停留所 2: 「😀」(U+1F600) は CP932 で表せない文字です")}),
    CaseName());

// A disk that fails under the fare file: the board's message names the file
// and says why in Japanese, with nothing of the C library's English.
TEST(Hy3Tool, CheckOfAFileThatCannotBeReadSaysWhyInJapanese) {
    TempDir dir;
    const QString path = dir.filePath("12.hy3");
    // A valid fare file is copied, so the refusal can come only from the injected read error and
    // not from the contents.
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

// What a command named for its input makes of it: a pipe, a device or a
// file beyond the cap is refused at once, with the reason, and nothing of it
// is read into memory (a 320 MB CSV once took 1.58 GB before its refusal,
// /dev/zero ended in std::bad_alloc). The run is cut short if it hangs.
enum class Input { Pipe, DevZero, Sparse };

struct InputCase {
    std::string name;
    Input input;
    qint64 sparseBytes; // the size of a sparse file, for Input::Sparse
    QStringList args;   // INPUT stands for the input, OUT for the output
    QString said;       // what the tool says, on either stream
};

class Hy3ToolInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(Hy3ToolInput, IsRefusedAtOnceWithTheReason) {
    TempDir dir;
    // The DevZero rows use this path as it is; the other two kinds replace it below.
    QString input = QStringLiteral("/dev/zero");
    // Declared outside the branch so that the pipe lives until the tool has run. Opening a FIFO to
    // read blocks until some process opens it to write, so a tool that opened its input before
    // asking what it is could hang here.
    std::optional<NamedPipe> pipe;
    if (GetParam().input == Input::Pipe) {
        pipe.emplace(dir.filePath(QStringLiteral("input")));
        ASSERT_TRUE(pipe->made());
        input = pipe->path();
    } else if (GetParam().input == Input::Sparse) {
        // The file begins as a proper CSV and reads as zeros from there to its full size.
        input = dir.write(QStringLiteral("input"), QByteArray("name,ticket,1\n"));
        ASSERT_TRUE(QFile(input).resize(GetParam().sparseBytes)); // sparse: costs no disk
    }
    QStringList args = GetParam().args;
    // This replaces text within arguments and minds case, so the lower-case "input" and "out" in
    // the real paths are not taken for placeholders.
    args.replaceInStrings(QStringLiteral("INPUT"), input);
    args.replaceInStrings(QStringLiteral("OUT"), dir.filePath(QStringLiteral("out")));
    QProcess process;
    process.start(QStringLiteral(HY3TOOL_PATH), args);
    const bool finished = process.waitForFinished(10000);
    // The ASSERT below leaves the test at once, so a hung tool has to be killed and waited for
    // first, or it would still be running when its QProcess is destroyed.
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    ASSERT_TRUE(finished) << "the tool hung on its input";
    // The streams are joined because check reports on standard output and the other commands on
    // standard error.
    const QString said = QString::fromUtf8(process.readAllStandardOutput()) +
                         QString::fromUtf8(process.readAllStandardError());
    // Tells a refusal from a crash: an uncaught std::bad_alloc aborts the process and would not
    // count as a normal exit.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << said.toStdString();
    EXPECT_EQ(process.exitCode(), 1) << said.toStdString();
    EXPECT_TRUE(said.contains(GetParam().said)) << said.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out"))));
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// InputCase. Without it a row would be printed as its raw bytes.
void PrintTo(const InputCase& row, std::ostream* out) {
    *out << row.name;
}

const QString notRegular = QStringLiteral("通常のファイルではありません");

// The size in the text is made from the cap, so the rows follow the constants when these change.
QString tooLarge(qint64 cap) {
    return QStringLiteral("は大きすぎるため読み込めません（%1 まで）")
        .arg(CappedRead::capText(cap));
}

// All but the names file is valid here, so that file alone can be the cause of a refusal.
const QStringList makeArgs = {"make",    "--stops", "3",  "--flat", "200",
                              "--names", "INPUT",   "-o", "OUT"};

// The rows with a cap plus 1 use the smallest size that must be refused, which pins the limit to
// the byte; 320 << 20 is 335544320, far beyond it. The last row names no cap, so it matches the
// message without the size.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Hy3ToolInput,
    ::testing::Values(
        InputCase{"CheckOfAPipe", Input::Pipe, 0, {"check", "INPUT"}, notRegular},
        InputCase{"DumpOfAPipe", Input::Pipe, 0, {"dump", "INPUT"}, notRegular},
        InputCase{"BuildFromAPipe", Input::Pipe, 0, {"build", "INPUT", "-o", "OUT"}, notRegular},
        InputCase{"MakeWithNamesFromAPipe", Input::Pipe, 0, makeArgs, notRegular},
        InputCase{
            "BuildFromDevZero", Input::DevZero, 0, {"build", "INPUT", "-o", "OUT"}, notRegular},
        InputCase{"BuildFromA320MegabyteCsv",
                  Input::Sparse,
                  320 << 20,
                  {"build", "INPUT", "-o", "OUT"},
                  tooLarge(Hy3Csv::maxInputBytes)},
        InputCase{"BuildFromACsvJustOverTheCap",
                  Input::Sparse,
                  Hy3Csv::maxInputBytes + 1,
                  {"build", "INPUT", "-o", "OUT"},
                  tooLarge(Hy3Csv::maxInputBytes)},
        InputCase{"DumpOfAFareFileOverTheCap",
                  Input::Sparse,
                  FareFile::maxFileBytes + 1,
                  {"dump", "INPUT"},
                  tooLarge(FareFile::maxFileBytes)},
        InputCase{"MakeWithA320MegabyteNamesFile", Input::Sparse, 320 << 20, makeArgs,
                  QStringLiteral("は大きすぎるため読み込めません")}),
    CaseName());

// The largest legal CSV, a full table of the longest names with every
// column at its widest, is well inside the cap.
TEST(Hy3Tool, TheLargestLegalCsvIsBuilt) {
    std::vector<FareRecord> records(FareTable::rowCount);
    for (FareRecord& record : records) {
        // The character takes two bytes in CP932, so half the byte limit in characters fills a
        // name completely. In the UTF-8 of the CSV it takes three, which makes the text longer
        // than the stored name.
        record.StopName = QString(FareFile::legalNameBytes / 2, QChar(u'表'));
        // The lowest 16-bit value is also the widest to write: six characters with its sign,
        // against five for 32767.
        record.TicketNumber = -32768;
        record.Fares.fill(-32768);
    }
    TempDir dir;
    const QByteArray csv = Hy3Csv::write(records).toUtf8();
    // Asks for a margin and not just a fit: the fullest table must stay below half of the cap.
    ASSERT_LT(csv.size(), Hy3Csv::maxInputBytes / 2);
    const QString input = dir.write(QStringLiteral("full.csv"), csv);
    const ToolRun run = hy3tool({"build", input, "-o", dir.filePath(QStringLiteral("full.hy3"))});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
}

TEST(Hy3Tool, UsageOnHelpAndOnBadCommands) {
    const ToolRun help = hy3tool({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("使い方: hy3tool build")));
    // Usage that was asked for goes to standard output with 0. After an unknown command the same
    // usage goes to standard error, below a line naming the command, and the exit code is 2.
    const ToolRun bad = hy3tool({"frobnicate"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.startsWith(QStringLiteral("hy3tool: 知らないコマンドです: frobnicate\n"
                                                  "使い方: hy3tool build")))
        << bad.err.toStdString();
}

struct CsvError {
    const char* name;
    QString csv;
    QString message; // the start of the error, naming line and column
};

class Hy3CsvErrors : public ::testing::TestWithParam<CsvError> {};

// Calls the parser in this process. Only the start of the error is compared, so the explanation
// after the position can be reworded freely.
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
                 QStringLiteral("3 行目 1 列目（name）: ")},
        CsvError{"FareOver16Bits", QStringLiteral("name,ticket,1,2\n駅前,1,170,40000\n"),
                 QStringLiteral("2 行目 4 列目（2）: 「40000」は 16 ビットの整数")},
        CsvError{"TicketNotANumber", QStringLiteral("name,ticket\n駅前,x\n"),
                 QStringLiteral("2 行目 2 列目（ticket）: 「x」")},
        CsvError{"TooManyRows", manyRows(302),
                 QStringLiteral("303 行目: 停留所が 301 より多いです")},
        CsvError{"WrongHeader", QStringLiteral("stop,ticket\n"),
                 QStringLiteral("1 行目 1 列目: 見出しは「name」のはずが「stop」です")},
        CsvError{"UnterminatedQuote", QStringLiteral("name,ticket\n\"駅前,1\n"),
                 QStringLiteral("2 行目: 「\"」が閉じていません")}),
    CaseName());

TEST(Hy3Csv, MissingColumnsAreZeroAndQuotedNamesKeepCommas) {
    QString error;
    // The first row stops after one fare and the second after its ticket, under a header with
    // three fare columns. Lines end in \r\n here, and a doubled quote inside quotes stands for a
    // single one.
    const auto records = Hy3Csv::parse(
        QStringLiteral("name,ticket,1,2,3\r\n\"A,B\",4,170\r\n\"say \"\"hi\"\"\",5\r\n"), &error);
    ASSERT_TRUE(records) << error.toStdString();
    ASSERT_EQ(records->size(), 2u);
    EXPECT_EQ((*records)[0].StopName, QStringLiteral("A,B"));
    EXPECT_EQ((*records)[0].fare(1), 170);
    EXPECT_EQ((*records)[0].fare(2), 0);
    EXPECT_EQ((*records)[1].StopName, QStringLiteral("say \"hi\""));
    // Writing must quote the name again and double its inner quotes, or this second parse would
    // fail or give another name. Comparing the whole Fares array also covers the fares that were
    // left out and read as 0.
    const auto back = Hy3Csv::parse(Hy3Csv::write(*records), &error);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)[1].StopName, QStringLiteral("say \"hi\""));
    EXPECT_EQ((*back)[0].Fares, (*records)[0].Fares);
}

} // namespace
