/*
 * Checks how a fare rule and a number of stops become a triangle of fares, and how unusable rules
 * are refused. Two parameterised suites run tables of cases: one compares the computed cells with
 * expected rows, the other expects the start of an error text and untouched records. zones() and
 * flat() build the rule for a case. Stops and tickets count from 1 in names and messages, while
 * the vectors are indexed from 0.
 */
#include "route/core/FareMaker.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

using Triangle = std::vector<std::vector<int>>; // the first cells of each row

struct TriangleCase {
    const char* name;
    FareMaker::Rule rule;
    int stops;
    Triangle expected; // row s: cells 1..stops
};

class FareMakerTriangles : public ::testing::TestWithParam<TriangleCase> {};

TEST_P(FareMakerTriangles, FillTheCellsOfTicketsIssuedUpToEachStop) {
    const TriangleCase& c = GetParam();
    QString error;
    const auto fares = FareMaker::fares(c.rule, c.stops, &error);
    ASSERT_TRUE(fares) << error.toStdString();
    ASSERT_EQ(fares->size(), size_t(c.stops));
    for (int s = 0; s < c.stops; ++s) {
        const std::vector<int16_t>& row = (*fares)[size_t(s)];
        ASSERT_EQ(row.size(), size_t(FareMaker::fareCells));
        for (int k = 0; k < FareMaker::fareCells; ++k) {
            // The expected rows list only as many cells as there are stops, so the lookup is valid
            // only below c.stops; the cells from there up to fareCells must be zero.
            const int expected = k < c.stops ? c.expected[size_t(s)][size_t(k)] : 0;
            EXPECT_EQ(row[size_t(k)], expected) << "stop " << s + 1 << " cell " << k + 1;
        }
    }
}

// An empty zone list stands for one zone per stop: with base 170 and step 20, ticket 1 at stop 4
// costs 170 + 20 * 3 = 230.
FareMaker::Rule zones(int base, int step, std::vector<double> zoneList = {}) {
    FareMaker::Rule rule;
    rule.base = base;
    rule.step = step;
    rule.zones = std::move(zoneList);
    return rule;
}

FareMaker::Rule flat(int fare) {
    FareMaker::Rule rule;
    rule.flat = true;
    rule.flatFare = fare;
    return rule;
}

// With zones 1, 1, 2, 3 the fare follows the zone difference: ticket 1 at stop 4 pays 170 + 30 *
// (3 - 1) = 230, and so does ticket 2.
INSTANTIATE_TEST_SUITE_P(
    Rules, FareMakerTriangles,
    ::testing::Values(
        TriangleCase{"OneZonePerStop",
                     zones(170, 20),
                     4,
                     {{170, 0, 0, 0}, {190, 170, 0, 0}, {210, 190, 170, 0}, {230, 210, 190, 170}}},
        TriangleCase{"ZoneTableSharesAZoneBetweenStops",
                     zones(170, 30, {1, 1, 2, 3}),
                     4,
                     {{170, 0, 0, 0}, {170, 170, 0, 0}, {200, 200, 170, 0}, {230, 230, 200, 170}}},
        TriangleCase{"DistancesRoundToTenYenHalfUp",
                     zones(150, 25, {0, 1.2, 2.5}),
                     3,
                     // 150 + 30 = 180; 150 + 62.5 = 212.5 -> 210; 150 + 32.5 -> 180
                     {{150, 0, 0}, {180, 150, 0}, {210, 180, 150}}},
        TriangleCase{
            "FlatFareRoundedToTenYen", flat(205), 3, {{210, 0, 0}, {210, 210, 0}, {210, 210, 210}}},
        TriangleCase{"BaseOnlyWithoutIncrement", zones(100, 0), 2, {{100, 0}, {100, 100}}}),
    CaseName());

TEST(FareMaker, BeyondFortyStopsOnlyTheFortyCellsAreWritten) {
    // 45 stops are five more than the fare cells, so tickets 41 to 45 get no cell and the columns
    // from 41 on must keep what they held.
    std::vector<FareRecord> records(45);
    records[44].fare(41) = 7; // a flag column the options may read
    records[44].fare(150) = -1;
    QString error;
    ASSERT_TRUE(FareMaker::apply(zones(170, 10), records, &error)) << error.toStdString();
    EXPECT_EQ(records[44].TicketNumber, 45);
    EXPECT_EQ(records[44].fare(1), 170 + 10 * 44);
    EXPECT_EQ(records[44].fare(40), 170 + 10 * 5);
    EXPECT_EQ(records[44].fare(41), 7);
    EXPECT_EQ(records[44].fare(150), -1);
    EXPECT_EQ(records[2].TicketNumber, 3);
}

struct RefusedCase {
    const char* name;
    FareMaker::Rule rule;
    int stops;
    QString reason; // the start of the message
};

class FareMakerRefuses : public ::testing::TestWithParam<RefusedCase> {};

// The mark 123 in the first record must survive, so apply() may not store the rows that work out
// before it meets one that does not.
TEST_P(FareMakerRefuses, AndLeavesTheRecordsAlone) {
    const RefusedCase& c = GetParam();
    std::vector<FareRecord> records(size_t(std::max(c.stops, 0)));
    if (!records.empty())
        records[0].fare(1) = 123;
    QString error;
    EXPECT_FALSE(FareMaker::apply(c.rule, records, &error));
    EXPECT_TRUE(error.startsWith(c.reason)) << error.toStdString();
    if (!records.empty()) {
        EXPECT_EQ(records[0].fare(1), 123);
    }
}

// 30000 + 1000 * 3 = 33000 passes the 16-bit limit of 32767, while stop 3 still fits with 32000.
// The 302-stop case has a step of 0, so its fares stay at 170 and only the count can be refused.
INSTANTIATE_TEST_SUITE_P(
    Rules, FareMakerRefuses,
    ::testing::Values(
        RefusedCase{"FareBeyondSixteenBits", zones(30000, 1000), 5,
                    QStringLiteral("停留所 4、整理券 1 の運賃 33000 円は大きすぎます")},
        RefusedCase{"HugeDistanceDoesNotOverflow", zones(100, 100, {0, 1e300}), 2,
                    QStringLiteral("停留所 2、整理券 1 の運賃")},
        RefusedCase{"ZoneListOfWrongLength", zones(170, 20, {1, 2}), 3,
                    QStringLiteral("区界の数 (2) が停留所の数 (3) と違います")},
        RefusedCase{"ZonesGoingBack", zones(170, 20, {1, 3, 2}), 3,
                    QStringLiteral("停留所 3 の区界が前の停留所より小さく")},
        RefusedCase{"NegativeIncrement", zones(170, -20), 3, QStringLiteral("初乗り運賃と加算額")},
        RefusedCase{"NoStops", zones(170, 20), 0, QStringLiteral("停留所の数は 1 から 301")},
        RefusedCase{"MoreStopsThanTheBoardHolds", zones(170, 0), 302,
                    QStringLiteral("停留所の数は 1 から 301")}),
    CaseName());

// A comma followed by a space separates once, and the Japanese comma works like the ASCII one. One
// word that is no number voids the whole list.
TEST(FareMaker, ZoneTextTakesCommasSpacesAndDecimals) {
    EXPECT_EQ(FareMaker::parseZones(QStringLiteral("1,1, 2 3.5")),
              (std::vector<double>{1, 1, 2, 3.5}));
    EXPECT_EQ(FareMaker::parseZones(QStringLiteral("1、2")), (std::vector<double>{1, 2}));
    EXPECT_FALSE(FareMaker::parseZones(QStringLiteral("1,two")));
}

} // namespace
