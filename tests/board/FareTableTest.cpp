/*
 * Checks how FareTable maps a row and column onto a record, and how it refuses what does not fit.
 * Rows run from 1 to 301 and columns from 1 to 152: column 1 is the stop name, column 2 the ticket
 * number, and column n from 3 on is fare n - 2. Writes go in through setItem and are read back
 * through row(). Bad writes surface as FareTableError, whose kind the tests compare.
 */
#include "board/core/FareTable.h"
#include "board/core/FareTableError.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

using Kind = FareTableError::Kind;

// Turns the exception of a bad write into a value that can be compared. If the write is accepted,
// ADD_FAILURE has already failed the test, so the kind returned after it only completes the
// function.
Kind failureOf(FareTable& table, int row, int column, const QVariant& value) {
    try {
        table.setItem(row, column, value);
    } catch (const FareTableError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "row " << row << " column " << column << " was accepted";
    return Kind::TypeMismatch;
}

// Writes to the last row's first and last columns before clearing, so a clear that stops one row
// or column short would leave something behind.
TEST(FareTable, StartsAndClearsToEmptyNamesAndZeros) {
    FareTable table;
    table.setItem(301, 1, QStringLiteral("終点"));
    table.setItem(301, 152, 7);
    table.ClearFareTable();
    const FareRecord& last = table.row(301);
    EXPECT_EQ(last.StopName, QString());
    EXPECT_EQ(last.TicketNumber, 0);
    for (int k = 1; k <= FareRecord::columnCount; ++k)
        EXPECT_EQ(last.fare(k), 0) << "column " << k;
}

TEST(FareTable, ColumnsMapToNameTicketAndFares) {
    FareTable table;
    table.setItem(5, 2, 12);
    EXPECT_EQ(table.row(5).TicketNumber, 12);
    // Comparing with a fresh record's fares shows that the ticket number did not spill into a
    // fare.
    EXPECT_EQ(table.row(5).Fares, FareRecord{}.Fares);
    table.setItem(301, 152, 7);
    EXPECT_EQ(table.row(301).fare(150), 7);
    table.setItem(1, 3, -1);
    EXPECT_EQ(table.row(1).fare(1), -1);
    table.setItem(1, 1, QStringLiteral("駅前"));
    EXPECT_EQ(table.row(1).StopName, QStringLiteral("駅前"));
}

struct BadItem {
    const char* name;
    int row;
    int column;
    QVariant value;
    Kind kind;
};

class FareTableRejects : public ::testing::TestWithParam<BadItem> {};

TEST_P(FareTableRejects, RaisesAndChangesNothing) {
    const BadItem& c = GetParam();
    FareTable table;
    // A known fare in row 1, column 3 makes a partial write visible: the overflow and "abc" rows
    // aim at this very cell, and 170 must survive them.
    table.setItem(1, 3, 170);
    EXPECT_EQ(failureOf(table, c.row, c.column, c.value), c.kind);
    EXPECT_EQ(table.row(1).fare(1), 170);
    EXPECT_EQ(table.row(1).StopName, QString());
}

// Subscripts are tried one step outside each end. The values 32768 and -32769 lie one step outside
// the signed 16-bit range.
INSTANTIATE_TEST_SUITE_P(
    Items, FareTableRejects,
    ::testing::Values(BadItem{"Row302", 302, 1, QStringLiteral("x"), Kind::Subscript},
                      BadItem{"Row0", 0, 3, 1, Kind::Subscript},
                      BadItem{"Column153", 1, 153, 7, Kind::Subscript},
                      BadItem{"Column0", 1, 0, 7, Kind::Subscript},
                      BadItem{"FareOverflow", 1, 3, 32768, Kind::Overflow},
                      BadItem{"TicketOverflow", 1, 2, -32769, Kind::Overflow},
                      BadItem{"NotANumber", 1, 3, QStringLiteral("abc"), Kind::TypeMismatch}),
    CaseName());

TEST(FareTable, RowAccessOutsideTheTableRaises) {
    FareTable table;
    EXPECT_THROW(table.row(0), FareTableError);
    EXPECT_THROW(table.row(302), FareTableError);
    EXPECT_NO_THROW(table.row(301));
}

} // namespace
