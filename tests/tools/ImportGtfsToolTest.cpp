// hy3tool import-gtfs as a user runs it: on the project's sample feed and
// on small feeds the test makes.

#include "board/core/FareFile.h"
#include "route/core/RouteFolder.h"
#include "support/CaseName.h"
#include "support/GtfsFeedMaker.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Holds what one run of hy3tool leaves behind: the exit code and the two output streams as text.
// The tests tell outcomes apart by the code, 0 for success, 1 for a feed that fails and 2 for a
// mistyped command line, and then look for the message on the error stream.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The arguments go to the program as a list with no shell between, so paths and Japanese text need
// no quoting.
ToolRun hy3tool(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(HY3TOOL_PATH), args);
    process.waitForFinished(30000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

const QString sampleFeed = QStringLiteral(FAREBOARD_SAMPLES_DIR "/gtfs-jp");

TEST(ImportGtfsTool, WithoutARouteListsTheRoutesAndTheirDirections) {
    const ToolRun run = hy3tool({"import-gtfs", sampleFeed});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Fields are parted by tabs: route id, short name, long name, then one field per direction
    // with its trips, end stops and number of stops.
    EXPECT_TRUE(run.out.contains(QStringLiteral(
        "MIDORI31\t31\t中央駅 - 西営業所（県立病院経由）\t0: 3 便 中央駅 → 西営業所（8）\t"
        "1: 2 便 西営業所 → 中央駅（8）")))
        << run.out.toStdString();
}

// --route takes the short name here, 31 for the route with id MIDORI31, while the tests on the
// small feed pass the id R1.
TEST(ImportGtfsTool, SampleRouteIsWrittenAsTheBoardLoadsIt) {
    TempDir dir;
    const QString folder = dir.filePath("routes");
    const ToolRun run =
        hy3tool({"import-gtfs", sampleFeed, "-o", folder, "--route", "31", "--direction", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    // The whole listing is compared, in name order, so an extra file fails the test as a missing
    // one does.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              (QStringList{"31.hy3", "31en.csv", "31tp.csv", "readings.csv"}));
    RunState state;
    state.Section = 1;
    FareTable table;
    ASSERT_TRUE(loadFareFile(folder + "/31.hy3", state, table).loaded());
    EXPECT_EQ(state.StopCount, 8);
    EXPECT_EQ(table.row(1).StopName, QStringLiteral("西営業所"));
    // Rows and tickets count from 1: at the last stop, row 8, ticket 1 pays 290 and ticket 7 pays
    // 180.
    EXPECT_EQ(table.row(8).fare(1), 290);
    EXPECT_EQ(table.row(8).fare(7), 180);
    const RouteFolder::Loaded loaded = RouteFolder::load(folder, "31");
    // These lists count from 0, so 7 is the eighth stop; value() gives a default for a list that
    // is too short, and the comparison fails.
    EXPECT_EQ(loaded.data.englishNames.value(7), QStringLiteral("Chuo Station"));
    EXPECT_EQ(loaded.data.announcements.value(7).AnnounceText,
              QStringLiteral("次は、終点、中央駅です。"));
}

TEST(ImportGtfsTool, MissingFaresAreNamedOnTheErrorStream) {
    TempDir dir;
    GtfsFeedMaker::small().writeFolder(dir.filePath("feed"));
    const ToolRun run =
        hy3tool({"import-gtfs", dir.filePath("feed"), "-o", dir.filePath("out"), "--route", "R1"});
    // A missing fare is only a warning: the import still succeeds.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(
        run.err.contains(QStringLiteral("運賃がありません: 整理券 3（区域 Z2）から停留所 4")))
        << run.err.toStdString();
}

// The words FEED and OUT in args stand for paths in the temporary folder, which isn't known until
// the test runs.
struct UsageCase {
    const char* name;
    QStringList args;
    QString says;
};

class ImportGtfsUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(ImportGtfsUsage, MistypedCommandLinesExitWithTheUsageCode) {
    TempDir dir;
    GtfsFeedMaker maker = GtfsFeedMaker::small();
    // No route number can be taken from 急行. Each case runs on this feed, so the others must name
    // their own mistake even though the short name is unusable too.
    maker.files["routes.txt"].replace("R1,A,10", "R1,A,急行");
    maker.writeFolder(dir.filePath("feed"));
    QStringList args{"import-gtfs"};
    // Each argument is copied first, because replace() edits in place and the parameter is const.
    for (const QString& arg : GetParam().args)
        args << QString(arg)
                    .replace("FEED", dir.filePath("feed"))
                    .replace("OUT", dir.filePath("out"));
    const ToolRun run = hy3tool(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(GetParam().says)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("使い方"))) << run.err.toStdString();
    // The test never makes this folder, so finding it would mean the tool had begun to write.
    EXPECT_FALSE(QDir(dir.filePath("out")).exists());
}

// 2 and 100000 lie just past the ranges allowed. In ShortNameNoNumber the command line itself is
// well formed, and only the feed's short name makes --number necessary.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ImportGtfsUsage,
    testing::Values(
        UsageCase{"NoFeed", {}, QStringLiteral("GTFS-JP の zip かフォルダー")},
        UsageCase{"NoOutput", {"FEED", "--route", "R1"}, QStringLiteral("-o フォルダー")},
        UsageCase{"DirectionTwo",
                  {"FEED", "-o", "OUT", "--route", "R1", "--direction", "2"},
                  QStringLiteral("--direction は 0 か 1")},
        UsageCase{"NumberTooLarge",
                  {"FEED", "-o", "OUT", "--route", "R1", "--number", "100000"},
                  QStringLiteral("--number は 0 から 99999")},
        UsageCase{"UnknownOption", {"FEED", "--fast"}, QStringLiteral("使えない引数です: --fast")},
        UsageCase{"ShortNameNoNumber",
                  {"FEED", "-o", "OUT", "--route", "R1"},
                  QStringLiteral("--number で番号を決めてください")}),
    CaseName());

TEST(ImportGtfsTool, BadFeedFailsAndWritesNothing) {
    TempDir dir;
    GtfsFeedMaker maker = GtfsFeedMaker::small();
    maker.files["fare_attributes.txt"].replace("F2,250", "F2,250.5");
    maker.writeFolder(dir.filePath("feed"));
    // Made beforehand, so that the check at the end looks into a folder that exists.
    QDir().mkpath(dir.filePath("out"));
    const ToolRun run =
        hy3tool({"import-gtfs", dir.filePath("feed"), "-o", dir.filePath("out"), "--route", "R1"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("250.5"))) << run.err.toStdString();
    EXPECT_TRUE(QDir(dir.filePath("out")).isEmpty());
}

} // namespace
