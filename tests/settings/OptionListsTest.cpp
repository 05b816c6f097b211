/*
 * Pins the texts of two option lists, the plain numbers and the numbering schemes, down to their
 * order and exact characters.
 */
#include "settings/core/OptionLists.h"

#include <gtest/gtest.h>

TEST(OptionLists, NumberTextsArePlainDecimalsFromOne) {
    const QStringList texts = OptionLists::numberTexts(150);
    ASSERT_EQ(texts.size(), 150);
    EXPECT_EQ(texts.first(), QStringLiteral("1"));
    // Position n holds the number n + 1, without padding.
    EXPECT_EQ(texts[9], QStringLiteral("10"));
    EXPECT_EQ(texts.last(), QStringLiteral("150"));
}

TEST(OptionLists, TheTwelveNumberingSchemesAreSpelledExactly) {
    const QStringList expected = {
        QStringLiteral("1,2,3... 40 （既定の表示）"), QStringLiteral("0,1,2... 39"),
        QStringLiteral("「なし」、1,2... 39"),        QStringLiteral("「なし」、2,3... 40"),
        QStringLiteral("「無券」、1,2... 39"),        QStringLiteral("「無券」、2,3... 40"),
        QStringLiteral("「券なし」、1,2... 39"),      QStringLiteral("「券なし」、2,3... 40"),
        QStringLiteral("「券無し」、1,2... 39"),      QStringLiteral("「券無し」、2,3... 40"),
        QStringLiteral("(無地)、1,2... 39"),          QStringLiteral("(無地)、2,3... 40"),
    };
    // The lists are compared whole, so a swapped entry or a changed space or bracket fails too.
    EXPECT_EQ(OptionLists::numberingSchemes(), expected);
}
