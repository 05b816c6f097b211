#include "panel/KeypadEntry.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct KeypadCase {
    std::string name;
    std::vector<int> keys;
    QString route;
    QString section;
};

class KeypadRules : public ::testing::TestWithParam<KeypadCase> {};

TEST_P(KeypadRules, DisplaysShowWhatThePressesLeave) {
    KeypadEntry entry;
    for (int key : GetParam().keys)
        entry.press(key);
    EXPECT_EQ(entry.route(), GetParam().route);
    EXPECT_EQ(entry.section(), GetParam().section);
}

constexpr int R = KeypadEntry::routeKey;
constexpr int S = KeypadEntry::sectionKey;

INSTANTIATE_TEST_SUITE_P(
    Keypad, KeypadRules,
    ::testing::Values(
        KeypadCase{"DigitsGoToTheSectionAtStart", {1, 2}, "", "12"},
        KeypadCase{"RouteTakesFiveDigitsOnly", {1, 2, R, 1, 2, 3, 4, 5, 6}, "12345", "12"},
        KeypadCase{"SectionTakesThreeDigitsOnly", {4, 5, 0, 9}, "", "450"},
        KeypadCase{"SectionKeyTwiceEmptiesEachTime", {7, S, 8, S}, "", ""},
        KeypadCase{"RouteKeyEmptiesTheRouteAndKeepsTheSection", {3, R, 1, 2, R}, "", "3"},
        KeypadCase{"SectionKeySwitchesBackFromTheRoute", {R, 1, 2, S, 0, 0, 3}, "12", "003"},
        KeypadCase{"KeysOutsideTheKeypadChangeNothing", {-1, 12, 1}, "", "1"}),
    CaseName());

} // namespace
