/*
 * Checks the captions written on the ticket labels for each numbering scheme. A call to captions()
 * takes a scheme and a two-digit switch and returns one optional text per label, with label n at
 * position n - 1. An empty optional means the label is not written, which differs from a caption
 * that is an empty string. The tests cover sample labels of known schemes, schemes outside the
 * known range, and the first label when schemes change.
 */
#include "board/core/TicketLabels.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

struct LabelCase {
    const char* name;
    int scheme;
    bool twoDigits;
    int label;
    QString caption;
};

class TicketLabelsTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(TicketLabelsTest, Caption) {
    const LabelCase& c = GetParam();
    const auto labels = TicketLabels::captions(c.scheme, c.twoDigits);
    // Stops the test before the optional is dereferenced, as reading an empty one is undefined
    // behaviour.
    ASSERT_TRUE(labels[size_t(c.label - 1)].has_value());
    EXPECT_EQ(*labels[size_t(c.label - 1)], c.caption);
}

// Digits are full-width. Some schemes count from label 1 and others one behind it: label 40 reads
// ４０ in scheme 0 but ３９ in scheme 1. The two-digit switch pads with a zero, so label 10 of scheme
// 1 is ０９. Scheme 10 leaves label 1 as written but empty text.
INSTANTIATE_TEST_SUITE_P(
    Schemes, TicketLabelsTest,
    ::testing::Values(LabelCase{"Default1", 0, false, 1, QStringLiteral("１")},
                      LabelCase{"Default40", 0, false, 40, QStringLiteral("４０")},
                      LabelCase{"ZeroBasedTwoDigits1", 1, true, 1, QStringLiteral("００")},
                      LabelCase{"ZeroBasedTwoDigits10", 1, true, 10, QStringLiteral("０９")},
                      LabelCase{"ZeroBasedTwoDigits40", 1, true, 40, QStringLiteral("３９")},
                      LabelCase{"NashiFrom1", 2, false, 2, QStringLiteral("１")},
                      LabelCase{"NashiFrom2Label1", 3, false, 1, QStringLiteral("な し")},
                      LabelCase{"NashiFrom2Label2", 3, false, 2, QStringLiteral("２")},
                      LabelCase{"NashiFrom2Label40", 3, false, 40, QStringLiteral("４０")},
                      LabelCase{"Muken", 4, false, 1, QStringLiteral("無 券")},
                      LabelCase{"KenNashi", 7, false, 1, QStringLiteral("券なし")},
                      LabelCase{"KenNashiKanji", 8, true, 2, QStringLiteral("０１")},
                      LabelCase{"KenNashiKanjiLabel1", 9, false, 1, QStringLiteral("券無し")},
                      LabelCase{"PlainLabel1", 10, false, 1, QString()},
                      LabelCase{"PlainLabel2", 10, false, 2, QStringLiteral("１")},
                      LabelCase{"PlainLabel40", 10, false, 40, QStringLiteral("３９")},
                      LabelCase{"PlainFrom2Label40", 11, true, 40, QStringLiteral("４０")}),
    CaseName());

// The values -1 and 12 lie just outside the schemes 0 to 11, and every label must then stay
// unwritten.
TEST(TicketLabels, UnknownSchemeWritesNothing) {
    for (int scheme : {-1, 12, 99}) {
        for (const auto& caption : TicketLabels::captions(scheme, false))
            EXPECT_FALSE(caption.has_value()) << "scheme " << scheme;
    }
}

TEST(TicketLabels, Label1IsAlwaysWrittenSoSwitchingSchemesReplacesIt) {
    // Going from "な し" back to scheme 0 must write label 1 again.
    EXPECT_EQ(TicketLabels::captions(2, false)[0], QStringLiteral("な し"));
    // An optional without a value never equals a string, so this also proves that label 1 is
    // written.
    EXPECT_EQ(TicketLabels::captions(0, false)[0], QStringLiteral("１"));
}

} // namespace
