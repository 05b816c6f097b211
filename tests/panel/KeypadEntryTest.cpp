/*
 * Drives KeypadEntry without any window and checks the texts of its two displays, route and
 * section. One table replays key presses, another asks which texts count as enterable, and the
 * last test mixes whole texts with single presses to show that both ways of input keep the same
 * limits.
 */
#include "panel/core/KeypadEntry.h"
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

// A fresh entry sends digits to the section; a route or section key makes its own display the
// target and empties it. In the second case 1 2 reaches the section, R switches over, 1 to 5 fill
// the route and 6 is dropped. The displays are texts, so leading zeros stay, as in 003.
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

// ---- texts from outside the panel ----------------------------------------------

struct TypableCase {
    std::string name;
    QString route;
    QString section;
    bool typable;
};

class TypableTexts : public ::testing::TestWithParam<TypableCase> {};

// A text the panel could not have entered is no route at all, however its
// leading digits read.
TEST_P(TypableTexts, OnlyWhatThePanelCouldEnter) {
    EXPECT_EQ(KeypadEntry::typable(GetParam().route, GetParam().section), GetParam().typable);
}

// Limits are five route and three section characters, and both may be empty. Only ASCII digits
// count: full-width and Arabic-Indic ones are digits to Unicode but are refused, and ':' is the
// character right after '9', where a range check one too wide would let it in.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypableTexts,
    ::testing::Values(TypableCase{"PlainRoute", "12", "1", true},
                      TypableCase{"FiveDigitsWithZeros", "00012", "003", true},
                      TypableCase{"NothingEntered", "", "", true},
                      TypableCase{"SixRouteDigits", "123456", "1", false},
                      TypableCase{"FourSectionDigits", "12", "1000", false},
                      TypableCase{"PathAfterTheDigits", "12/../../x", "1", false},
                      TypableCase{"Signed", "-12", "1", false},
                      TypableCase{"SignedSection", "12", "+1", false},
                      TypableCase{"Spaces", " 12", "1", false},
                      TypableCase{"FullWidthDigits", QString::fromUtf8("１２"), "1", false},
                      TypableCase{"ArabicIndicDigits", QString::fromUtf8("١٢"), "1", false},
                      TypableCase{"ColonAfterTheNine", "1:", "1", false}),
    CaseName());

TEST(KeypadTyping, LeavesBothDisplaysAsTheKeysWould) {
    KeypadEntry entry;
    entry.press(4);
    entry.type(u"00012", u"3");
    EXPECT_EQ(entry.route(), QStringLiteral("00012"));
    EXPECT_EQ(entry.section(), QStringLiteral("3"));
    // The section was typed last, so the next digit goes there.
    entry.press(4);
    EXPECT_EQ(entry.section(), QStringLiteral("34"));
    EXPECT_EQ(entry.route(), QStringLiteral("00012"));
    // What the keys cannot take stays off the displays.
    entry.type(u"1:;2", u"12345");
    // Taking '0' away from ':' and ';' gives 10 and 11, not digits; they are dropped and the 2
    // after them still counts. The section keeps the first three of its five digits.
    EXPECT_EQ(entry.route(), QStringLiteral("12"));
    EXPECT_EQ(entry.section(), QStringLiteral("123"));
}

} // namespace
