/*
 * Checks the arithmetic of moving along a route and the choice of the sound for an arrival. Stops
 * have an index from 0 in RunState but a row from 1 in the fare table, so index 4 is row 5. A step
 * or a chosen row yields a new index, or nullopt when it would leave the route or the table. The
 * sound is picked from options and, unless it is always the same file, from a flag stored in the
 * row arrived at.
 */
#include "board/core/StopStep.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

struct StepCase {
    const char* name;
    int16_t count;
    int16_t index;
    int direction;
    // nullopt means the step is refused; it is distinct from 0, which is the valid index of the
    // first stop.
    std::optional<int16_t> next;
};

class StopStepIndex : public ::testing::TestWithParam<StepCase> {};

// The valid indexes run from 0 to the smaller of the count and 301, less one. With 10 stops a
// forward step from 8 gives 9, and one from 9 is refused.
TEST_P(StopStepIndex, MovesOneOrRefuses) {
    const StepCase& c = GetParam();
    RunState state;
    state.StopCount = c.count;
    state.StopIndex = c.index;
    EXPECT_EQ(StopStep::nextIndex(state, c.direction), c.next);
}

using StopStep::Back;
using StopStep::Forward;
INSTANTIATE_TEST_SUITE_P(
    Steps, StopStepIndex,
    ::testing::Values(StepCase{"ForwardInTheMiddle", 10, 4, Forward, 5},
                      StepCase{"BackInTheMiddle", 10, 4, Back, 3},
                      StepCase{"BackAtTheFirstStop", 10, 0, Back, std::nullopt},
                      StepCase{"ForwardAtTheLastStop", 10, 9, Forward, std::nullopt},
                      StepCase{"ForwardToTheLastStop", 10, 8, Forward, 9},
                      StepCase{"NoRouteYet", 0, 0, Forward, std::nullopt},
                      // A count beyond the table never leads past row 301.
                      StepCase{"CountBeyondTheTable", 999, 300, Forward, std::nullopt}),
    CaseName());

struct RowCase {
    const char* name;
    int16_t count;
    // Wider than the index and signed, so rows such as 0 and -3 can be passed in and must be
    // refused.
    int row;
    std::optional<int16_t> index;
};

class StopStepRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(StopStepRow, IsAStopOfTheRouteOrRefused) {
    const RowCase& c = GetParam();
    RunState state;
    state.StopCount = c.count;
    // Index 4 is row 5, so the row for the current stop shows that choosing the stop already on
    // display is accepted, not refused.
    state.StopIndex = 4;
    EXPECT_EQ(StopStep::indexOfRow(state, c.row), c.index);
}

INSTANTIATE_TEST_SUITE_P(Rows, StopStepRow,
                         ::testing::Values(RowCase{"FirstStop", 10, 1, 0},
                                           RowCase{"LastStop", 10, 10, 9},
                                           RowCase{"TheCurrentStop", 10, 5, 4},
                                           RowCase{"BeyondTheLastStop", 10, 11, std::nullopt},
                                           RowCase{"RowZero", 10, 0, std::nullopt},
                                           RowCase{"NegativeRow", 10, -3, std::nullopt},
                                           RowCase{"NoRouteYet", 0, 1, std::nullopt},
                                           // A count beyond the table never leads past row 301.
                                           RowCase{"LastRowOfTheTable", 999, 301, 300},
                                           RowCase{"CountBeyondTheTable", 999, 302, std::nullopt}),
                         CaseName());

// The flag counts from 1 into flagFiles: 2 in row 3 picks "2.wav", while 4 in row 4 lies past the
// three files and gives no sound. A flag of 0 also means none.
TEST(StopStepSound, AlwaysOrByTheFlagOfTheStopArrivedAt) {
    FareTable table;
    table.row(3).fare(41) = 2;
    table.row(4).fare(41) = 4;
    StopStep::SoundOptions options;
    options.alwaysFile = QStringLiteral("chime.wav");
    // Counted as fare() counts, not as setItem() columns, so it matches the fare(41) cells filled
    // above.
    options.flagColumn = 41;
    options.flagFiles = {QStringLiteral("1.wav"), QStringLiteral("2.wav"), QStringLiteral("3.wav")};
    // The always option is on by default, so the fixed file wins here even though row 4 holds a
    // flag without a file.
    EXPECT_EQ(StopStep::soundFor(table, 4, options), QStringLiteral("chime.wav"));
    options.always = false;
    EXPECT_EQ(StopStep::soundFor(table, 3, options), QStringLiteral("2.wav"));
    EXPECT_EQ(StopStep::soundFor(table, 4, options), std::nullopt);
    EXPECT_EQ(StopStep::soundFor(table, 5, options), std::nullopt); // flag 0
}

} // namespace
