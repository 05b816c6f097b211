/*
 * Checks how a scrolling strip moves pass by pass. A pass takes two half-steps of speed / 200
 * pixels, the first cut to whole pixels and the second exact; the visible edge is set between
 * them, so it lags behind the position. start() must come first, as it gives the strip's width,
 * the starting position and the edge shown until the first pass.
 */
#include "controls/stopname/core/StopNameScroll.h"

#include <gtest/gtest.h>

namespace {

struct StepCase {
    qint16 speed;
    double pixelsPerPass;
};

class StopNameScrollStep : public testing::TestWithParam<StepCase> {};

TEST_P(StopNameScrollStep, EachPassMovesBothHalfSteps) {
    StopNameScroll scroll;
    scroll.start(10'000, 432, 432);
    for (int pass = 1; pass <= 40; ++pass) {
        scroll.pass(GetParam().speed);
        ASSERT_NEAR(scroll.position(), 432 - pass * GetParam().pixelsPerPass, 1e-9) << pass;
    }
}

// Speed 250 moves 1 + 1.25 = 2.25 pixels a pass; below 200 the whole part is 0.
INSTANTIATE_TEST_SUITE_P(Speeds, StopNameScrollStep,
                         testing::Values(StepCase{5, 0.025}, StepCase{100, 0.5}, StepCase{1000, 10},
                                         StepCase{2000, 20}, StepCase{250, 2.25}),
                         [](const testing::TestParamInfo<StepCase>& info) {
                             return "speed" + std::to_string(info.param.speed);
                         });

TEST(StopNameScroll, EdgeIsSetBetweenTheHalfSteps) {
    // At 1000 the whole part (5) moves the edge, the fraction (5) only the
    // position the next pass starts from.
    StopNameScroll scroll;
    // The shown edge (0) may differ from the position (432), so the first pass jumps to 427.
    scroll.start(1000, 432, 0);
    EXPECT_EQ(scroll.stripLeft(), 0) << "stays put until the first pass";
    scroll.pass(1000);
    EXPECT_EQ(scroll.stripLeft(), 427);
    scroll.pass(1000);
    EXPECT_EQ(scroll.stripLeft(), 417);
}

TEST(StopNameScroll, SlowSpeedsCreepOnWholePixels) {
    StopNameScroll scroll;
    scroll.start(1000, 432, 432);
    for (int pass = 0; pass < 20; ++pass)
        scroll.pass(5);
    // The edge does not yet include the last pass's fraction: 19 * 0.025 = 0.475.
    EXPECT_EQ(scroll.stripLeft(), 432) << "0.475 px in";
    for (int pass = 0; pass < 21; ++pass)
        scroll.pass(5);
    EXPECT_EQ(scroll.stripLeft(), 431) << "1 px in";
}

TEST(StopNameScroll, StripThatLeftTheWindowReturnsToTheRightEdge) {
    StopNameScroll scroll;
    scroll.start(486, 432, 432);
    int passes = 0;
    bool wrapped = false;
    while (!wrapped && passes < 1000) {
        wrapped = scroll.pass(2000);
        ++passes;
    }
    // The edge reaches -498 on pass 47, the first at or left of -486.
    EXPECT_EQ(passes, 47);
    EXPECT_EQ(scroll.stripLeft(), 432);
    EXPECT_DOUBLE_EQ(scroll.position(), 422) << "the second half-step still runs";
    EXPECT_FALSE(scroll.pass(2000));
    EXPECT_EQ(scroll.stripLeft(), 412);
}

TEST(StopNameScroll, NegativeSpeedMovesRightWithoutOverflow) {
    StopNameScroll scroll;
    scroll.start(486, 432, 432);
    for (int pass = 0; pass < 100; ++pass)
        EXPECT_FALSE(scroll.pass(-32768));
    EXPECT_GT(scroll.stripLeft(), 432);
    StopNameScroll far;
    far.start(486, 432, 432);
    // About 327 pixels a pass add up to some 1.3 thousand million, which a 32-bit int still holds.
    for (int pass = 0; pass < 4'000'000; ++pass)
        far.pass(-32768);
    EXPECT_GT(far.stripLeft(), 0);
}

} // namespace
