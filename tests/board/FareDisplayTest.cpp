/*
 * Checks which values FareDisplay would write to which cells for a table row, without a window.
 * The fixture holds the table, the run state and the options; a test changes them and calls
 * board(), which turns the list of writes into the final contents of the cells. The last test
 * covers the ticket's date and time texts.
 */
#include "board/core/FareDisplay.h"
#include "board/core/FareTableError.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using FareDisplay::Options;
using FareDisplay::Overflow;

// Route "00012" whose row 2 has fare 100 + k in cell k, ticket number 7 and
// 9 in data column 45.
class FareDisplayTest : public ::testing::Test {
protected:
    // Fills row 2 alone; row 1 keeps its initial values, which the test of the information digits
    // relies on.
    void SetUp() override {
        FareRecord& record = table.row(2);
        for (int k = 1; k <= 40; ++k)
            record.fare(k) = static_cast<int16_t>(100 + k);
        record.TicketNumber = 7;
        record.fare(45) = 9;
        state.RouteText = QStringLiteral("00012");
        state.Section = 1;
    }

    // The cells as the board shows them after all writes.
    std::map<int, QVariant> board(int row = 2, Overflow overflow = Overflow::Raise) const {
        // Applies the writes in their order, so a later write to the same cell replaces an earlier
        // one. A cell nobody writes has no entry, which is different from a blank one.
        std::map<int, QVariant> cells;
        for (const auto& write : FareDisplay::cellWrites(table, row, state, options, overflow))
            cells[write.cell] = write.value;
        return cells;
    }

    FareTable table;
    RunState state;
    Options options;
};

// Cells 3 to 40 are written, 40 - 3 + 1 = 38 of them.
TEST_F(FareDisplayTest, FaresFromTheSectionOn) {
    state.Section = 3;
    const auto cells = board();
    EXPECT_EQ(cells.count(1), 0u);
    EXPECT_EQ(cells.count(2), 0u);
    EXPECT_EQ(cells.at(3).toInt(), 103);
    EXPECT_EQ(cells.at(40).toInt(), 140);
    EXPECT_EQ(cells.size(), 38u);
}

TEST_F(FareDisplayTest, SectionBeyondTheCellsWritesOnlyInformationDigits) {
    state.Section = 41;
    options.ticketNumber = {true, 5};
    const auto cells = board();
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells.at(5).toInt(), 7);
}

TEST_F(FareDisplayTest, LateNightDoublesButNeverTheMarker) {
    options.lateNight = true;
    table.row(2).fare(5) = 230;
    table.row(2).fare(6) = -1;
    const auto cells = board();
    EXPECT_EQ(cells.at(5).toInt(), 460);
    EXPECT_EQ(cells.at(6).toInt(), -1);
}

// Twice 20000 is 40000, above the 16-bit limit of 32767. Raise throws; Saturate stops at the
// nearest limit, on the negative side too.
TEST_F(FareDisplayTest, LateNightOverflowRaisesOrSaturates) {
    options.lateNight = true;
    table.row(2).fare(8) = 20000;
    table.row(2).fare(9) = -20000;
    EXPECT_THROW(board(2, Overflow::Raise), FareTableError);
    const auto cells = board(2, Overflow::Saturate);
    EXPECT_EQ(cells.at(8).toInt(), 32767);
    EXPECT_EQ(cells.at(9).toInt(), -32768);
}

// Ticket number and data column both aim at cell 7, and the data column wins: row 2 shows 9, not
// its ticket number 7. The route goes in as text, which keeps its leading zeros.
TEST_F(FareDisplayTest, InformationDigitsOverwriteInTheirOrder) {
    options.rowNumber = {true, 1};
    options.rowFromZero = true;
    options.ticketNumber = {true, 7};
    options.dataColumn = {true, 7};
    options.dataColumnIndex = 45;
    options.routeNumber = {true, 10};
    options.lateNight = true; // the data column is never doubled
    const auto cells = board(1);
    EXPECT_EQ(cells.at(1).toInt(), 0);
    EXPECT_EQ(cells.at(7).toInt(), 0); // row 1's column 45
    EXPECT_EQ(board(2).at(7).toInt(), 9);
    EXPECT_EQ(cells.at(10).typeId(), QMetaType::QString);
    EXPECT_EQ(cells.at(10).toString(), QStringLiteral("00012"));
}

// Valid rows are 1 to 301, so these are the nearest numbers outside.
TEST_F(FareDisplayTest, RowOutsideTheTableRaises) {
    EXPECT_THROW(board(0), FareTableError);
    EXPECT_THROW(board(302), FareTableError);
}

TEST(FareDisplayDates, ThreeChoices) {
    const QDate today(2026, 3, 7);
    EXPECT_EQ(FareDisplay::ticketDateText(0, today, "x", "y"), QStringLiteral("03-07-2026"));
    EXPECT_EQ(FareDisplay::ticketDateText(1, today, QStringLiteral("01-02-2026"), "y"),
              QStringLiteral("01-02-2026"));
    EXPECT_EQ(FareDisplay::ticketDateText(2, today, "x", QStringLiteral("2026/12/20")),
              QStringLiteral("2026/12/20"));
    EXPECT_EQ(FareDisplay::ticketTimeText(QTime(9, 5, 3)), QStringLiteral("09:05:03"));
}

} // namespace
