/*
 * Checks the stop-request lamp and the rule for which row is the terminal stop. The lamp is driven
 * by presses and by two board events, a stop being shown and the display being cleared; the tests
 * look at whether it ends up lit and at what each call returns. The terminal check depends on the
 * stop count in RunState and a row counted from 1.
 */
#include "board/core/StopRequest.h"
#include "board/core/StopStep.h"
#include "support/CaseName.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Press = StopRequest::Press;

// What happens to the lamp, one event after another, and what the last
// press answered.
struct LampCase {
    const char* name;
    // Applied in order to one new lamp; only the state after the last event is compared, so an
    // empty list tests the starting state.
    std::vector<std::function<void(StopRequest&)>> events;
    bool lit;
};

class StopRequestLamp : public ::testing::TestWithParam<LampCase> {};

TEST_P(StopRequestLamp, LightsOnceAndGoesOutWhenTheBoardMovesOn) {
    StopRequest lamp;
    for (const auto& event : GetParam().events)
        event(lamp);
    EXPECT_EQ(lamp.isLit(), GetParam().lit);
}

// The flag given to press() tells whether a stop is on display; with false the press is refused.
const auto press = [](StopRequest& lamp) { lamp.press(true); };
const auto pressOnBlankBoard = [](StopRequest& lamp) { lamp.press(false); };
const auto nextStop = [](StopRequest& lamp) { lamp.stopShown(); };
const auto clear = [](StopRequest& lamp) { lamp.displayCleared(); };

INSTANTIATE_TEST_SUITE_P(
    Events, StopRequestLamp,
    ::testing::Values(LampCase{"Unpressed", {}, false}, LampCase{"Pressed", {press}, true},
                      LampCase{"PressedTwice", {press, press}, true},
                      LampCase{"OutAtTheNextStop", {press, nextStop}, false},
                      LampCase{"OutAtDisplayClear", {press, clear}, false},
                      LampCase{"LitAgainAfterTheStop", {press, nextStop, press}, true},
                      LampCase{"RefusedWithoutAStopShown", {pressOnBlankBoard}, false},
                      // A press refused during display clear is not kept for later.
                      LampCase{"RefusedPressIsForgotten", {pressOnBlankBoard, nextStop}, false}),
    CaseName());

// The order of calls matters, as each answer depends on the state left by the one before. The
// first refusal must leave the lamp dark, or the next press would answer AlreadyLit instead of
// Lit. The later refusal comes while the lamp is lit and must not put it out.
TEST(StopRequestPress, SaysWhetherItLitTheLamp) {
    StopRequest lamp;
    EXPECT_EQ(lamp.press(false), Press::Refused);
    EXPECT_EQ(lamp.press(true), Press::Lit);
    EXPECT_EQ(lamp.press(true), Press::AlreadyLit);
    EXPECT_EQ(lamp.press(false), Press::Refused);
    EXPECT_TRUE(lamp.isLit()) << "a refused press leaves the lit lamp alone";
    // The return value tells whether this call put the lamp out, so it is true once and false for
    // both later calls, which find it dark.
    EXPECT_TRUE(lamp.stopShown());
    EXPECT_FALSE(lamp.stopShown()) << "out already";
    EXPECT_FALSE(lamp.displayCleared());
}

struct TerminalCase {
    const char* name;
    int16_t count;
    int row;
    bool terminal;
};

class TerminalStop : public ::testing::TestWithParam<TerminalCase> {};

// Only the count is set in the state; the row is passed separately. The terminal row is the
// smaller of the count and 301, provided the route has more than one stop: a count of 10 gives row
// 10, and 999 gives row 301.
TEST_P(TerminalStop, IsTheLastRowAStepReaches) {
    RunState state;
    state.StopCount = GetParam().count;
    EXPECT_EQ(StopStep::isTerminal(state, GetParam().row), GetParam().terminal);
}

INSTANTIATE_TEST_SUITE_P(Rows, TerminalStop,
                         ::testing::Values(TerminalCase{"LastStop", 10, 10, true},
                                           TerminalCase{"OneBefore", 10, 9, false},
                                           TerminalCase{"FirstStop", 10, 1, false},
                                           // One stop is where a bus starts.
                                           TerminalCase{"OnlyStop", 1, 1, false},
                                           TerminalCase{"NoRoute", 0, 0, false},
                                           // Steps end at row 301, whatever the count.
                                           TerminalCase{"CountBeyondTheTable", 999, 301, true}),
                         CaseName());

} // namespace
