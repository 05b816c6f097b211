#include "route/core/RouteCheck.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

// Sets only the names; the other fields keep their defaults, so a reported problem comes from a
// name or from the number of stops.
std::vector<FareRecord> namedStops(const QStringList& names) {
    std::vector<FareRecord> records;
    for (const QString& name : names) {
        FareRecord record;
        record.StopName = name;
        records.push_back(record);
    }
    return records;
}

struct CheckCase {
    const char* name;
    std::vector<FareRecord> records;
    int stop;        // where the first problem is, 0 for the route
    QString message; // its start; empty: no problem at all
};

class RouteCheckStops : public ::testing::TestWithParam<CheckCase> {};

TEST_P(RouteCheckStops, SayWhatTheBoardWouldRefuse) {
    const CheckCase& c = GetParam();
    const std::vector<RouteCheck::Problem> problems = RouteCheck::stops(c.records);
    // Handled first, because every text starts with an empty one and the check below would accept
    // any message.
    if (c.message.isEmpty()) {
        EXPECT_TRUE(problems.empty()) << problems.front().message.toStdString();
        return;
    }
    ASSERT_FALSE(problems.empty());
    // Stops count from 1, so the second name in a list is stop 2.
    EXPECT_EQ(problems.front().stop, c.stop);
    EXPECT_TRUE(problems.front().message.startsWith(c.message))
        << problems.front().message.toStdString();
}

// The longest name a record's length field counts: 32767 two-byte characters
// and one single-byte one.
const QString longest = QString(32767, QChar(u'駅')) + u'A';

// A full table of names the sign shows whole is the largest file the board
// reads; one byte more in any name is a file it refuses.
std::vector<FareRecord> fullTable(int extraBytes) {
    std::vector<FareRecord> records(size_t(RouteCheck::maxStops));
    for (FareRecord& record : records)
        record.StopName = QString(255, u'A');
    records.back().StopName += QString(extraBytes, u'B');
    return records;
}

INSTANTIATE_TEST_SUITE_P(
    Routes, RouteCheckStops,
    ::testing::Values(
        CheckCase{"TwoStopsLoad", namedStops({"駅前", "終点"}), 0, QString()},
        // The sign shows the first 255 bytes of a longer name; the file
        // keeps it whole, so it is no refusal (see the notes below).
        CheckCase{"NameLongerThanTheSignShows", namedStops({QString(604, u'駅'), "終点"}), 0,
                  QString()},
        CheckCase{"LongestNameARecordHolds", namedStops({longest, "終点"}), 0, QString()},
        CheckCase{
            "NameOneByteTooLongForARecord", namedStops({"駅前", longest + u'B'}), 2,
            QStringLiteral("停留所名が長すぎます（65535 バイトまで、この名前は 65536 バイト）")},
        CheckCase{"FullTableOfNamesTheSignShowsWhole", fullTable(0), 0, QString()},
        CheckCase{
            "FileLargerThanTheBoardReads", fullTable(1), 0,
            QStringLiteral("運賃データが 168262 バイトになり、運賃表示器が読む 168261 バイトを"
                           "超えます。")},
        CheckCase{"NameWithoutCp932Form", namedStops({"駅前", "Ω駅😀"}), 2,
                  QStringLiteral("「😀」(U+1F600) は CP932 で表せない文字です")},
        CheckCase{"NoStopsIsTheBoardsZeroCount",
                  {},
                  0,
                  QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...")},
        CheckCase{"OneStopCanNeverBeSet", namedStops({"駅前"}), 0,
                  QStringLiteral("指定した区間はデータの数よりも多いです...")},
        CheckCase{"MoreThan301Stops", std::vector<FareRecord>(302), 0,
                  QStringLiteral("停留所は 301 までです（302 あります）")}),
    CaseName());

// Each name the sign shows only in part is named with where the sign stops,
// whatever else is wrong with the route.
TEST(RouteCheck, NotesNameEachStopTheSignShowsInPart) {
    const std::vector<FareRecord> records =
        namedStops({"駅前", QString(127, u'駅'), QString(128, u'駅'), "終点", QString(300, u'A')});
    const std::vector<RouteCheck::Problem> notes = RouteCheck::notes(records);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].stop, 3);
    EXPECT_EQ(notes[0].message, RouteCheck::stopNameNote(records[2].StopName));
    EXPECT_TRUE(notes[0].message.contains(QStringLiteral("「…駅駅駅駅駅駅」まで")));
    EXPECT_EQ(notes[1].stop, 5);
    EXPECT_TRUE(notes[1].message.endsWith(QStringLiteral("（この名前は 300 バイト）")));
    EXPECT_TRUE(RouteCheck::notes(namedStops({"駅前", "終点"})).empty());
}

// Tests both ends of the signed sixteen-bit range and the first value beyond each.
TEST(RouteCheck, ValuesMustFitSixteenBits) {
    EXPECT_TRUE(RouteCheck::valueProblem(32767).isEmpty());
    EXPECT_TRUE(RouteCheck::valueProblem(-32768).isEmpty());
    EXPECT_EQ(RouteCheck::valueProblem(32768),
              QStringLiteral("32768 は入りません（-32768 から 32767 まで）"));
    EXPECT_FALSE(RouteCheck::valueProblem(-32769).isEmpty());
}

} // namespace
