/*
 * Checks how a NUL-separated list of description and pattern pairs is turned into Qt name filters.
 * Each row of the table holds one input text and the list expected from it.
 */
#include "platform/core/FileChooserFilter.h"

#include <gtest/gtest.h>

namespace {

struct FilterCase {
    const char* name;
    QString nulSeparated;
    QStringList expected;
};

// Every item gets a closing NUL and one more ends the list, so A(*.a) and *.a become "A(*.a)",
// NUL, "*.a", NUL, NUL. The NULs are appended as QChar because fromUtf8 stops at the end of each C
// string.
QString nulJoined(std::initializer_list<const char*> items) {
    QString text;
    for (const char* item : items)
        text += QString::fromUtf8(item) + QChar(0);
    return text + QChar(0);
}

class FileDlgFilterCases : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FileDlgFilterCases, BecomesQtNameFilters) {
    EXPECT_EQ(FileChooserFilter::toNameFilters(GetParam().nulSeparated), GetParam().expected);
}

// Patterns are appended only where the description lacks them: 画像 gains (*.bmp *.gif *.jpg), while
// Pictures(*.bmp *.jpg) stays as written. Lonely is followed directly by the end of the list, so
// it has no pattern and is dropped.
INSTANTIATE_TEST_SUITE_P(
    Filters, FileDlgFilterCases,
    ::testing::Values(
        FilterCase{"DescriptionsThatNameTheirPatternsStayAsTheyAre",
                   nulJoined({"Waveサウンド(*.wav)", "*.wav", "MIDIサウンド(*.mid)", "*.mid"}),
                   {QStringLiteral("Waveサウンド(*.wav)"), QStringLiteral("MIDIサウンド(*.mid)")}},
        FilterCase{"PatternsAreAddedToABareDescription",
                   nulJoined({"画像", "*.bmp;*.gif;*.jpg"}),
                   {QStringLiteral("画像 (*.bmp *.gif *.jpg)")}},
        FilterCase{"SemicolonListsBecomeSpaceSeparated",
                   nulJoined({"Pictures(*.bmp *.jpg)", "*.bmp; *.jpg"}),
                   {QStringLiteral("Pictures(*.bmp *.jpg)")}},
        FilterCase{"ADescriptionWithoutPatternIsDropped",
                   nulJoined({"All(*.*)", "*.*", "Lonely"}),
                   {QStringLiteral("All(*.*)")}},
        FilterCase{"NothingAfterTheDoubleNulCounts",
                   nulJoined({"A(*.a)", "*.a"}) + QStringLiteral("B(*.b)") + QChar(0) +
                       QStringLiteral("*.b"),
                   {QStringLiteral("A(*.a)")}},
        FilterCase{"AnEmptyTextMeansNoFilter", QString(), {}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

} // namespace
