/*
 * Table-driven checks of three FareFile helpers that tidy raw text: a route number loses its
 * leading zeros, a folder path gains a closing separator, and a section number is held within 1 to
 * 300. Each table row goes through one parameterised test body, which calls the helper on the
 * row's input and compares the result with the row's expected value. The rows share no state, so
 * they can be added or reordered freely.
 */
#include "board/core/FareFile.h"

#include "support/CaseName.h"
#include <QDir>

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* name;
    QString input;
    // QString's == treats a null and an empty string as equal, so an expected QString() accepts
    // either as the result.
    QString expected;
};

class RouteBaseTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(RouteBaseTest, DropsLeadingZeros) {
    EXPECT_EQ(FareFile::routeBase(GetParam().input), GetParam().expected);
}

// Only zeros in front are dropped, so "01020" gives "1020". One digit must always remain: "00000"
// and even empty input give "0", not an empty string.
INSTANTIATE_TEST_SUITE_P(
    Routes, RouteBaseTest,
    ::testing::Values(TextCase{"FiveDigits", QStringLiteral("00012"), QStringLiteral("12")},
                      TextCase{"AllZeros", QStringLiteral("00000"), QStringLiteral("0")},
                      TextCase{"Empty", QString(), QStringLiteral("0")},
                      TextCase{"KeypadShort", QStringLiteral("7"), QStringLiteral("7")},
                      TextCase{"NoZeros", QStringLiteral("12345"), QStringLiteral("12345")},
                      TextCase{"InnerZerosKept", QStringLiteral("01020"), QStringLiteral("1020")}),
    CaseName());

class DataFolderTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(DataFolderTest, EndsWithOneSeparator) {
    EXPECT_EQ(FareFile::dataFolder(GetParam().input), GetParam().expected);
}

// A path already ending in a slash gains no second one, and an empty path must not turn into a
// lone separator, which would name the root folder. Backslashes come back as forward slashes
// before the ending is judged, so "C:\\fares\\" counts as already closed.
INSTANTIATE_TEST_SUITE_P(
    Folders, DataFolderTest,
    ::testing::Values(TextCase{"EmptyStaysEmpty", QString(), QString()},
                      TextCase{"Appended", QStringLiteral("/data/fares"),
                               QStringLiteral("/data/fares") + QDir::separator()},
                      TextCase{"SlashKept", QStringLiteral("/data/"), QStringLiteral("/data/")},
                      TextCase{"BackslashesAreSeparators", QStringLiteral("C:\\fares\\"),
                               QStringLiteral("C:/fares/")},
                      TextCase{"BackslashesGetOneMore", QStringLiteral("data\\fares"),
                               QStringLiteral("data/fares/")},
                      TextCase{"Relative", QStringLiteral("fares"),
                               QStringLiteral("fares") + QDir::separator()}),
    CaseName());

struct SectionCase {
    const char* name;
    QString input;
    int expected;
};

class ClampSectionTest : public ::testing::TestWithParam<SectionCase> {};

TEST_P(ClampSectionTest, StaysWithin1To300) {
    EXPECT_EQ(FareFile::clampSection(GetParam().input), GetParam().expected);
}

// Text that amounts to zero, or no text at all, is raised to 1, and 301 is the first value pulled
// down to 300. The six-digit row shows that input longer than three digits is clamped as a whole,
// not cut to its first digits, which would give 123.
INSTANTIATE_TEST_SUITE_P(Sections, ClampSectionTest,
                         ::testing::Values(SectionCase{"ZeroIsOne", QStringLiteral("000"), 1},
                                           SectionCase{"EmptyIsOne", QString(), 1},
                                           SectionCase{"Plain", QStringLiteral("003"), 3},
                                           SectionCase{"Top", QStringLiteral("300"), 300},
                                           SectionCase{"JustOver", QStringLiteral("301"), 300},
                                           SectionCase{"FourFifty", QStringLiteral("450"), 300},
                                           SectionCase{"Nines", QStringLiteral("999"), 300},
                                           SectionCase{"LongText", QStringLiteral("123456"), 300}),
                         CaseName());

} // namespace
