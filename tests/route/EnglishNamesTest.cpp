/*
 * Covers the English stop names of a route, first as bytes and then as a file in the route folder.
 * In the list a name's index is its position less one, and an empty string marks a stop without a
 * name. The folder tests go through RouteFolder::save and load, where a file that can't be used
 * leaves the names empty and puts the reason in englishMessage.
 */
#include "route/core/EnglishNames.h"

#include "route/core/RouteFolder.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A file that can't be opened gives empty bytes, so it shows up as a failed comparison with the
// expected content.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(EnglishNames, FileFormIsPositionCommaNameWithCrLfAndQuotes) {
    const QStringList names{"Station", "", "Park, North", "\"The\" Mall"};
    const QByteArray bytes = EnglishNames::encode(names);
    // The empty second name gets no line, so the positions go 1, 3, 4, and parse fills the gap
    // again. A comma or a quote in a name puts it in quotes, with the inner quotes doubled.
    EXPECT_EQ(bytes, "1,Station\r\n3,\"Park, North\"\r\n4,\"\"\"The\"\" Mall\"\r\n");
    QString error;
    EXPECT_EQ(EnglishNames::parse(bytes, &error), names) << error.toStdString();
}

TEST(EnglishNames, ReadsLfByteOrderMarkAndAnyOrder) {
    QString error;
    const auto names = EnglishNames::parse("\xEF\xBB\xBF"
                                           "3,Hall\n1,Station\n",
                                           &error);
    ASSERT_TRUE(names) << error.toStdString();
    // The highest position, 3, sets the length of the list, and position 2, which no line gives,
    // comes back empty.
    EXPECT_EQ(*names, (QStringList{"Station", "", "Hall"}));
}

struct BadLine {
    const char* name;
    QByteArray bytes;
    // Text the message must contain: the line number, in some cases with the start of the reason.
    const char* says;
};

class EnglishNamesBadLines : public testing::TestWithParam<BadLine> {};

TEST_P(EnglishNamesBadLines, AreRefusedNamingTheLine) {
    QString error;
    EXPECT_FALSE(EnglishNames::parse(GetParam().bytes, &error));
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().says))) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, EnglishNamesBadLines,
    testing::Values(BadLine{"NoName", "1,A\r\n2\r\n", "2 行目"},
                    BadLine{"ThreeFields", "1,A,B\r\n", "1 行目"},
                    BadLine{"NotANumber", "1,A\r\nx,B\r\n", "2 行目: 位置は 1 から 301"},
                    BadLine{"Zero", "0,A\r\n", "1 行目"},
                    BadLine{"BeyondTheBoard", "302,A\r\n", "1 行目"},
                    BadLine{"Twice", "1,A\r\n2,B\r\n1,C\r\n", "3 行目: 位置 1 は前の行にも"},
                    BadLine{"UnclosedQuote", "1,\"A\r\n", "1 行目"}),
    CaseName());

RouteData twoStops() {
    RouteData data;
    data.stops.resize(2);
    data.stops[0].StopName = QStringLiteral("駅前");
    data.stops[1].StopName = QStringLiteral("市役所");
    return data;
}

TEST(EnglishNames, SavedAndLoadedWithTheRouteFoundWhateverTheCase) {
    TempDir dir;
    dir.write(QStringLiteral("7EN.CSV"), "1,Old\r\n");
    RouteData data = twoStops();
    data.englishNames = QStringList{"Station", "City Hall"};
    QString error;
    ASSERT_TRUE(RouteFolder::save(dir.path(), QStringLiteral("7"), data,
                                  RouteFolder::Fares | RouteFolder::English, &error))
        << error.toStdString();
    // Read under the capital name on purpose: where the file system tells case apart, a new
    // 7en.csv beside it would leave the old line here.
    EXPECT_EQ(readAll(dir.filePath("7EN.CSV")), "1,Station\r\n2,City Hall\r\n");
    const RouteFolder::Loaded loaded = RouteFolder::load(dir.path(), QStringLiteral("7"));
    EXPECT_TRUE(loaded.englishFound);
    EXPECT_TRUE(loaded.englishMessage.isEmpty()) << loaded.englishMessage.toStdString();
    EXPECT_EQ(loaded.data.englishNames, data.englishNames);
}

TEST(EnglishNames, RouteWithoutNamesMakesNoFile) {
    TempDir dir;
    QString error;
    ASSERT_TRUE(RouteFolder::save(dir.path(), QStringLiteral("7"), twoStops(),
                                  RouteFolder::Fares | RouteFolder::English, &error));
    // The English flag is set, yet with no names only the fare file is written.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"7.hy3"});
}

TEST(EnglishNames, BadFileIsReportedAndGivesNoNames) {
    TempDir dir;
    dir.write(QStringLiteral("7en.csv"), "1,Station\r\nx,Hall\r\n");
    const RouteFolder::Loaded loaded = RouteFolder::load(dir.path(), QStringLiteral("7"));
    EXPECT_TRUE(loaded.englishFound);
    // The good first line is dropped too, as one bad line costs the whole list.
    EXPECT_TRUE(loaded.data.englishNames.isEmpty());
    EXPECT_TRUE(loaded.englishMessage.contains(QStringLiteral("2 行目")))
        << loaded.englishMessage.toStdString();
}

TEST(EnglishNames, OversizedFileIsNotRead) {
    TempDir dir;
    // One byte over the limit is enough to give a message and no names.
    dir.write(QStringLiteral("7en.csv"), QByteArray(EnglishNames::maxFileBytes + 1, 'a'));
    const RouteFolder::Loaded loaded = RouteFolder::load(dir.path(), QStringLiteral("7"));
    EXPECT_FALSE(loaded.englishMessage.isEmpty());
    EXPECT_TRUE(loaded.data.englishNames.isEmpty());
}

} // namespace
