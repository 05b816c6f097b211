/*
 * Checks which Qt platform is picked from the Wayland display name and the platform the user
 * chose. Both are passed as arguments, so no row depends on the session running the tests.
 */
#include "platform/core/SessionPlatform.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

struct PlatformCase {
    std::string name;
    QByteArray waylandDisplay;
    QByteArray chosenPlatform;
    QByteArray expected; // empty: Qt's own choice
};

class SessionPlatformChoice : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(SessionPlatformChoice, XWaylandUnlessTheUserChose) {
    const PlatformCase& c = GetParam();
    EXPECT_EQ(SessionPlatform::platformFor(c.waylandDisplay, c.chosenPlatform), c.expected);
}

// xcb is expected only for a Wayland display with no choice made. An empty display gives an empty
// answer whether or not a platform was chosen.
INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionPlatformChoice,
    ::testing::Values(PlatformCase{"WaylandWithoutAChoiceRunsOnXWayland", "wayland-0", "", "xcb"},
                      PlatformCase{"WaylandChosenStaysWayland", "wayland-0", "wayland", ""},
                      PlatformCase{"OffscreenChosenStaysOffscreen", "wayland-0", "offscreen", ""},
                      PlatformCase{"X11SessionIsLeftAlone", "", "", ""},
                      PlatformCase{"X11WithAChoiceIsLeftAlone", "", "xcb", ""}),
    CaseName());

} // namespace
