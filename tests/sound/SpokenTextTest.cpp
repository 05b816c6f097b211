/*
 * Pins down the limit that SpokenText::cut puts on a text: 2000 characters, counted by code point
 * and not by UTF-16 unit, with a flag for whether anything was dropped.
 */
#include "sound/core/SpokenText.h"

#include <gtest/gtest.h>

namespace {

struct CutCase {
    const char* name;
    QString text;
    QString spoken;
    bool wasCut;
};

class SpokenTextCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(SpokenTextCut, SpeaksAtMostTheCapOfCharacters) {
    // Starts as the opposite of the expected flag, so a cut that leaves it unwritten fails even
    // where false is expected.
    bool wasCut = !GetParam().wasCut;
    EXPECT_EQ(SpokenText::cut(GetParam().text, &wasCut), GetParam().spoken);
    EXPECT_EQ(wasCut, GetParam().wasCut);
}

const QString two = QStringLiteral("𠮷"); // one character, two UTF-16 units

// 2000 pairs are 4000 UTF-16 units and still pass whole. 1999 single-unit characters and two pairs
// make 2001 characters, so the first pair stays and the second goes.
INSTANTIATE_TEST_SUITE_P(
    Texts, SpokenTextCut,
    ::testing::Values(CutCase{"Empty", QString(), QString(), false},
                      CutCase{"Short", QStringLiteral("次は、駅前です。"),
                              QStringLiteral("次は、駅前です。"), false},
                      CutCase{"ExactlyTheCap", QString(2000, u'あ'), QString(2000, u'あ'), false},
                      CutCase{"OneOver", QString(2001, u'あ'), QString(2000, u'あ'), true},
                      CutCase{"PairsCountAsOneCharacter", two.repeated(2000), two.repeated(2000),
                              false},
                      CutCase{"APairIsNeverSplit", QString(1999, u'あ') + two + two,
                              QString(1999, u'あ') + two, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpokenText, TheWarningSaysHowMuchIsSpoken) {
    const QString warning = SpokenText::cutWarning(5000);
    EXPECT_TRUE(warning.contains(QStringLiteral("2000"))) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("5000")));
}

} // namespace
