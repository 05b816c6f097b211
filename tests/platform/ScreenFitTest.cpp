/*
 * Checks where a window is placed so that the screens show all of it. Each row gives a window, the
 * screens and the expected top left corner; a window already covered by the screens together stays
 * where it is.
 */
#include "platform/core/ScreenFit.h"
#include "support/CaseName.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The screens meet at x = 1920, but the right one ends at y = 1024 and the left at 1080, which
// leaves a strip below the right one that nothing shows.
const QRect left(0, 0, 1920, 1080);
const QRect right(1920, 0, 1280, 1024);

struct FitCase {
    const char* name;
    QRect window;
    QList<QRect> screens;
    QPoint expected;
};

class ScreenFitCases : public ::testing::TestWithParam<FitCase> {};

TEST_P(ScreenFitCases, BringsTheWindowWhollyOntoAScreen) {
    const FitCase& c = GetParam();
    EXPECT_EQ(ScreenFit::onto(c.window, c.screens), c.expected);
}

// A 360 by 195 window fits up to (1560, 885) on the left screen and up to y = 829 on the right. At
// (1800, 900) it shows 120 x 180 = 21600 pixels on the left and 240 x 124 = 29760 on the right, so
// it goes right to (1920, 829). In the L, 20000 pixels lie on the first screen and 10000 on the
// second, so x becomes 1000 - 200 = 800.
INSTANTIATE_TEST_SUITE_P(
    Places, ScreenFitCases,
    ::testing::Values(
        FitCase{"WhollyOnTheScreenStays", {100, 200, 360, 195}, {left}, {100, 200}},
        FitCase{"AtTheBottomRightCornerStays", {1560, 885, 360, 195}, {left}, {1560, 885}},
        FitCase{"OnTheSecondScreenStays", {2500, 600, 360, 195}, {left, right}, {2500, 600}},
        FitCase{"PastTheRightEdgeMovesLeftJustEnough", {1700, 300, 360, 195}, {left}, {1560, 300}},
        FitCase{"AboveTheTopMovesDown", {300, -50, 360, 195}, {left}, {300, 0}},
        FitCase{
            "OnAMonitorThatIsGoneComesToTheNearest", {2500, 600, 360, 195}, {left}, {1560, 600}},
        FitCase{"FarBelowAndLeftComesToTheCorner", {-4000, 5000, 360, 195}, {left}, {0, 885}},
        FitCase{"AcrossTwoScreensStays", {1800, 100, 360, 195}, {left, right}, {1800, 100}},
        FitCase{"AcrossTwoStackedScreensStays",
                {100, 1000, 360, 195},
                {left, {0, 1080, 1920, 1080}},
                {100, 1000}},
        FitCase{"AcrossTheSeamBelowTheShorterScreenGoesWhereMostOfItIs",
                {1800, 900, 360, 195},
                {left, right},
                {1920, 829}},
        FitCase{"AcrossTheSeamMostlyOnTheTallerScreen",
                {1700, 900, 360, 195},
                {left, right},
                {1560, 885}},
        // An L of two monitors leaves a corner that neither shows.
        FitCase{"InTheCornerNoScreenShowsMoves",
                {900, 400, 200, 200},
                {{0, 0, 1000, 1000}, {1000, 500, 1000, 1000}},
                {800, 400}},
        FitCase{"BelowAShorterSecondScreen", {2000, 1050, 360, 195}, {left, right}, {2000, 829}},
        FitCase{"LargerThanTheScreenKeepsItsCornerOnIt", {-30, -30, 2000, 1200}, {left}, {0, 0}},
        FitCase{"NoScreensLeavesThePlace", {-500, -500, 360, 195}, {}, {-500, -500}}),
    CaseName());

} // namespace
