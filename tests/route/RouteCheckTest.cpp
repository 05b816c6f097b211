/*
 * Checks that a route is examined before use and that each obstacle is reported with its stop and
 * a message. The cases build records in memory, pass them to RouteCheck::stops() and look at the
 * first problem found. A separate test covers the range of a single value.
 */
#include "route/RouteCheck.h"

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

// The character takes a single UTF-16 unit, so the name is exactly at the limit and one more
// character exceeds it.
const QString longest = QString(RouteCheck::maxNameUnits, QChar(u'駅'));

// The emoji takes two UTF-16 units but must be reported as one character, U+1F600; the Ω and 駅
// before it have a CP932 form and are passed over. A single stop is refused although the list is
// not empty, and 302 is one more than the limit.
INSTANTIATE_TEST_SUITE_P(
    Routes, RouteCheckStops,
    ::testing::Values(
        CheckCase{"TwoStopsLoad", namedStops({"駅前", "終点"}), 0, QString()},
        CheckCase{"LongestNameTheSignLaysOut", namedStops({longest, "終点"}), 0, QString()},
        CheckCase{"NameOneCharacterTooLong", namedStops({"駅前", longest + u'前'}), 2,
                  QStringLiteral("停留所名が長すぎます（全角 604 文字まで）")},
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

// Tests both ends of the signed sixteen-bit range and the first value beyond each.
TEST(RouteCheck, ValuesMustFitSixteenBits) {
    EXPECT_TRUE(RouteCheck::valueProblem(32767).isEmpty());
    EXPECT_TRUE(RouteCheck::valueProblem(-32768).isEmpty());
    EXPECT_EQ(RouteCheck::valueProblem(32768),
              QStringLiteral("32768 は入りません（-32768 から 32767 まで）"));
    EXPECT_FALSE(RouteCheck::valueProblem(-32769).isEmpty());
}

} // namespace
