// Which of the board's sizes are offered on a screen: only those at which
// the whole board lies on it.

#include "board/core/BoardZoom.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

const QSize design(621, 330);

struct StepFitCase {
    const char* name;
    QSize area;
    int largest;
};

class OfferedSteps : public ::testing::TestWithParam<StepFitCase> {};

TEST_P(OfferedSteps, AreThoseThatFitTheScreen) {
    const StepFitCase& c = GetParam();
    const int largest = BoardZoom::largestFittingStep(design, c.area);
    EXPECT_EQ(largest, c.largest);
    if (c.area.isEmpty())
        return;
    // The largest offered fits; the next one up does not.
    const QSize drawn = BoardZoom::scaled(design, BoardZoom::steps[size_t(largest)]);
    if (largest > 0) {
        EXPECT_LE(drawn.width(), c.area.width());
        EXPECT_LE(drawn.height(), c.area.height());
    }
    if (largest + 1 < int(BoardZoom::steps.size())) {
        const QSize next = BoardZoom::scaled(design, BoardZoom::steps[size_t(largest + 1)]);
        EXPECT_TRUE(next.width() > c.area.width() || next.height() > c.area.height());
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, OfferedSteps,
                         ::testing::Values(
                             // x3 is 1863 x 990: wider than a 1280 x 1024 screen.
                             StepFitCase{"Sxga1280x1024StopsAtTwice", {1280, 1024}, 2},
                             StepFitCase{"FullHdOffersThreeTimes", {1920, 1080}, 3},
                             // A task bar takes a strip of a full-HD screen: x3 is 990 high.
                             StepFitCase{"FullHdAboveATaskBarStill", {1920, 990}, 3},
                             StepFitCase{"OnePixelTooLowForThreeTimes", {1920, 989}, 2},
                             StepFitCase{"TwiceFitsExactly", {1242, 660}, 2},
                             StepFitCase{"OnePixelTooNarrowForTwice", {1241, 660}, 1},
                             StepFitCase{"Xga1024x768StopsAtOneAndAHalf", {1024, 768}, 1},
                             StepFitCase{"PortraitScreenIsWidthBound", {1080, 1920}, 1},
                             StepFitCase{"Svga800x600OnlyTheDesignSize", {800, 600}, 0},
                             // The design size is offered even where the board does not fit.
                             StepFitCase{"TinyScreenStillTheDesignSize", {320, 240}, 0},
                             StepFitCase{"NoScreenKnownOffersEverySize", {}, 3}),
                         CaseName());

} // namespace
