/*
 * Checks the rules behind a digit cell without any widget: the limits on its settings, the
 * measures of the size classes, the choice of face and the text that lights up for a value. Most
 * checks are rows of a table, and a row's name becomes part of the test name. The longest table
 * follows a value through a fixed order of steps, in which the zero rule comes first, then zero
 * fill, then shift, and last the cut to the cell's positions.
 */
#include "controls/digit/core/DigitRules.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace DigitRules;

// Tells limited() which function a row is meant for, so that one table can cover all five.
enum class Limit { DigitCount, ZeroFill, Shift, ZeroRule, SizeClass };

// One setter limit: `input` limited in a cell of `digitCount` positions.
struct LimitCase {
    // Used as a test name, so it must be unique within its table and hold only letters, digits and
    // underscores.
    const char* name;
    Limit limit;
    int input;
    // Matters for ZeroFill and Shift alone; the other limits do not read it.
    int digitCount;
    int expected;
};

// GoogleTest finds this by argument type and prints the row's name on a failure instead of its raw
// bytes.
void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

int limited(const LimitCase& c) {
    switch (c.limit) {
    case Limit::DigitCount:
        return limitDigitCount(c.input);
    case Limit::ZeroFill:
        return limitZeroFill(c.input, c.digitCount);
    case Limit::Shift:
        return limitShift(c.input, c.digitCount);
    case Limit::ZeroRule:
        return limitZeroRule(c.input);
    case Limit::SizeClass:
        return limitSizeClass(c.input);
    }
    // Reached only for a value outside the enum; without it the function could end without a
    // result.
    return 0;
}

class DigitLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(DigitLimits, KeepsTheValueInRange) {
    EXPECT_EQ(limited(GetParam()), GetParam().expected);
}

// A digit count outside 1 to 15 becomes 4, while fill and shift are cut to the nearest end: at
// most digitCount for fill, 0 to digitCount - 1 for shift. Negative fills and negative zero rules
// pass unchanged. 65537 must be tested before it is narrowed, since its low 16 bits are 1 and
// would look valid.
const LimitCase limitCases[] = {
    {"DigitCountZeroIsFour", Limit::DigitCount, 0, 4, 4},
    {"DigitCountNegativeIsFour", Limit::DigitCount, -3, 4, 4},
    {"DigitCountSixteenIsFour", Limit::DigitCount, 16, 4, 4},
    {"DigitCountFifteenKept", Limit::DigitCount, 15, 4, 15},
    {"DigitCountOneKept", Limit::DigitCount, 1, 4, 1},
    {"DigitCountBeyond16BitIsFour", Limit::DigitCount, 65537, 4, 4},
    {"ZeroFillAboveDigitCount", Limit::ZeroFill, 7, 4, 4},
    {"ZeroFillAtDigitCount", Limit::ZeroFill, 4, 4, 4},
    {"ZeroFillNegativeKept", Limit::ZeroFill, -2, 4, -2},
    {"ShiftAboveDigitCount", Limit::Shift, 5, 4, 3},
    {"ShiftNegative", Limit::Shift, -2, 4, 0},
    {"ShiftWithOneDigit", Limit::Shift, 1, 1, 0},
    {"ZeroRuleFour", Limit::ZeroRule, 4, 4, 0},
    {"ZeroRuleThree", Limit::ZeroRule, 3, 4, 3},
    {"ZeroRuleNegativeKept", Limit::ZeroRule, -1, 4, -1},
    {"SizeClassNine", Limit::SizeClass, 9, 4, 0},
    {"SizeClassNegative", Limit::SizeClass, -1, 4, 0},
    {"SizeClassThree", Limit::SizeClass, 3, 4, 3},
};

// Gives names such as Setters/DigitLimits.KeepsTheValueInRange/ShiftNegative.
INSTANTIATE_TEST_SUITE_P(Setters, DigitLimits, ::testing::ValuesIn(limitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DigitSizeClasses, GiveWidthPerDigitHeightAndFontSize) {
    struct Row {
        int sizeClass, width, height, points;
    };
    // The last two rows are classes outside 0 to 3, which get the measures of class 0.
    for (const Row& row : {Row{0, 13, 20, 18}, Row{1, 17, 26, 24}, Row{2, 19, 29, 27},
                           Row{3, 11, 15, 14}, Row{9, 13, 20, 18}, Row{-1, 13, 20, 18}}) {
        const SizeClass size = sizeClass(row.sizeClass);
        EXPECT_EQ(size.widthPerDigit, row.width) << row.sizeClass;
        EXPECT_EQ(size.height, row.height) << row.sizeClass;
        EXPECT_EQ(size.fontPoints, row.points) << row.sizeClass;
    }
}

// Styles 1 and 2 have faces of their own; any other number tried here, negative ones included,
// gives the first face.
TEST(DigitFaces, StyleChoosesTheFace) {
    EXPECT_EQ(faceName(1), QStringLiteral("M_DegitB"));
    EXPECT_EQ(faceName(2), QStringLiteral("M_DegitC"));
    EXPECT_EQ(faceName(0), QStringLiteral("M_DegitA"));
    EXPECT_EQ(faceName(3), QStringLiteral("M_DegitA"));
    EXPECT_EQ(faceName(-1), QStringLiteral("M_DegitA"));
}

// The value is a QVariant because its type counts: the same zero is tried as a 16-bit number, an
// int, a double and text.
struct LitCase {
    const char* name;
    QVariant value;
    Rules rules;
    const char* lit;
};

void PrintTo(const LitCase& c, std::ostream* os) {
    *os << c.name;
}

class DigitLitText : public ::testing::TestWithParam<LitCase> {};

// Blanks in the result count, so "5 " and "5" differ. Fill 4 in a cell of two positions turns 5
// into "0005" and then "05"; shift 1 turns 1234 into "1234 " and then "234 ". A zero blanked by
// the zero rule is not filled afterwards.
TEST_P(DigitLitText, IsWhatTheRulesMakeOfTheValue) {
    EXPECT_EQ(litText(GetParam().value, GetParam().rules).toStdString(), GetParam().lit);
}

QVariant text(const char* s) {
    return QString::fromUtf8(s);
}
// A plain int would be stored as Int; the cast keeps the 16-bit type that a new cell's value has.
QVariant int16(int v) {
    return QVariant::fromValue(qint16(v));
}

// Rules are {digitCount, zeroRule, zeroFill, shift}.
const LitCase litCases[] = {
    {"Mode0Zero", int16(0), {4, 0, 0, 0}, ""},
    {"Mode0TextZero", text("0"), {4, 0, 0, 0}, ""},
    {"Mode0TextDoubleZero", text("00"), {4, 0, 0, 0}, ""},
    {"Mode0TextZeroWithBlanks", text(" 0 "), {4, 0, 0, 0}, ""},
    {"Mode0DoubleZero", 0.0, {4, 0, 0, 0}, ""},
    {"Mode0Empty", text(""), {4, 0, 0, 0}, ""},
    {"Mode0MinusOneStays", -1, {4, 0, 0, 0}, "-1"},
    {"Mode0Value120", 120, {4, 0, 0, 0}, "120"},
    {"Mode1Zero", 0, {4, 1, 0, 0}, "0"},
    {"Mode1TextZero", text("000"), {4, 1, 0, 0}, "0"},
    {"Mode1Empty", text(""), {4, 1, 0, 0}, "0"},
    {"Mode1MinusOneStays", -1, {4, 1, 0, 0}, "-1"},
    {"Mode2MinusOne", -1, {4, 2, 0, 0}, "0"},
    {"Mode2TextMinusOne", text("-1"), {4, 2, 0, 0}, "0"},
    {"Mode2DoubleMinusOne", -1.0, {4, 2, 0, 0}, "0"},
    {"Mode2Zero", 0, {4, 2, 0, 0}, ""},
    {"Mode2EmptyStaysEmpty", text(""), {4, 2, 0, 0}, ""},
    {"Mode3MinusOne", -1, {4, 3, 0, 0}, "0"},
    {"Mode3Zero", 0, {4, 3, 0, 0}, "0"},
    {"Mode3Empty", text(""), {4, 3, 0, 0}, "0"},
    {"ModeOutOfRangeLeavesZero", 0, {4, 7, 0, 0}, "0"},
    {"ModeOutOfRangeLeavesEmpty", text(""), {4, 7, 0, 0}, ""},
    {"TextThatIsNoNumberIsNotZero", text("AB"), {4, 3, 3, 0}, "AB"},
    {"Fill3Five", 5, {4, 0, 3, 0}, "005"},
    {"Fill3ZeroBlankedFirst", 0, {4, 0, 3, 0}, ""},
    {"Fill3ZeroShownByMode1", 0, {4, 1, 3, 0}, "000"},
    {"Fill3EmptyShownByMode1", text(""), {4, 1, 3, 0}, "000"},
    {"Fill3NegativeKeepsSign", -5, {4, 0, 3, 0}, "-005"},
    {"Fill3WiderNumberStays", 1234, {4, 0, 3, 0}, "1234"},
    {"Fill3RoundsHalfUp", 2.5, {4, 0, 3, 0}, "003"},
    {"Fill3RoundsDown", 12.4, {4, 0, 3, 0}, "012"},
    {"Fill2NumericText", text("7"), {4, 0, 2, 0}, "07"},
    {"Fill2NumericTextWithBlanks", text(" 7 "), {4, 0, 2, 0}, "07"},
    {"FillNegativeMeansNoFill", 5, {4, 0, -2, 0}, "5"},
    {"NoFillKeepsFraction", 12.5, {4, 0, 0, 0}, "12.5"},
    {"Shift1", 5, {4, 0, 0, 1}, "5 "},
    {"Shift2Text", text("AB"), {4, 0, 0, 2}, "AB  "},
    {"Shift1OnBlankedZero", 0, {4, 0, 0, 1}, " "},
    {"CutToTheLastPositions", 12345, {4, 0, 0, 0}, "2345"},
    {"ShiftPushesLeftDigitsOut", 1234, {4, 0, 0, 1}, "234 "},
    {"FillThenCut", 5, {2, 0, 4, 0}, "05"},
    {"FifteenDigitsLongNumber", qlonglong(123456789012345678), {15, 0, 0, 0}, "456789012345678"},
    {"NoPositionsShowNothing", 5, {0, 0, 0, 0}, ""},
    {"TextKeptAsIs", text("1 2"), {4, 0, 0, 0}, "1 2"},
};

// In these rows rule 0 blanks a zero, 1 shows zero and empty as 0, 2 shows -1 as 0 but blanks a
// zero, and 3 shows all three as 0. Rule 7 changes nothing.
INSTANTIATE_TEST_SUITE_P(Pipeline, DigitLitText, ::testing::ValuesIn(litCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Zero fill applies to texts that pass this test, so " 7 " with fill 2 becomes "07" but "AB" with
// fill 3 stays "AB".
TEST(DigitValues, TextsThatReadAsNumbers) {
    for (const char* yes : {"0", "-1", "+3", " 12 ", "1.5", ".5", "1e3", "2."})
        EXPECT_TRUE(readsAsNumber(text(yes))) << yes;
    for (const char* no : {"", " ", "AB", "-", "1-", "0x10", "nan", "inf", "1,000"})
        EXPECT_FALSE(readsAsNumber(text(no))) << no;
}

} // namespace
