/*
 * Checks how a character is given a typeface through its CP932 code, and how vertical characters
 * are swapped for horizontal ones. Each row of the face table is run through two tests, one for
 * the code and one for the face in every listed mode, so a wrong code can be told apart from a
 * wrong choice of face. The name and the 次は prefix have separate font rules, so the prefix faces
 * get a small table of their own.
 */
#include "controls/stopname/core/StopNameFaceRule.h"

#include <gtest/gtest.h>

namespace {

// Filled during static initialisation, so gothic() and mincho() have to work without anything that
// main sets up.
const QString G = StopNameFaceRule::gothic();
const QString M = StopNameFaceRule::mincho();

struct FaceCase {
    // Becomes part of the test's name, so it may hold just letters, digits and underscores and
    // must be unique within its table.
    const char* name;
    QString piece;
    // The lead byte is the high byte: 駅 is 0x89 0x77, giving 0x8977. A half-width character is its
    // single byte, as 0x41 for A.
    quint16 code;
    // Expected face for FontMode -1, 0, 1, 2, 3, 4.
    std::array<QString, 6> faces;
};

class StopNameFaceTable : public testing::TestWithParam<FaceCase> {};

TEST_P(StopNameFaceTable, CodeOfThePiece) {
    EXPECT_EQ(StopNameFaceRule::codeOf(GetParam().piece), GetParam().code);
}

TEST_P(StopNameFaceTable, FaceByFontRule) {
    const FaceCase& c = GetParam();
    // Index mode + 1 shifts -1..4 onto 0..5; a further mode needs the loop and the array widened
    // together.
    for (int mode = -1; mode <= 4; ++mode)
        EXPECT_EQ(StopNameFaceRule::faceFor(mode, c.piece), c.faces[mode + 1])
            << "FontMode " << mode;
}

// Read by column, kanji and half-width characters go together: gothic in mode 2, mincho in mode 3,
// and the remaining characters the other way round. Mode 4 keeps gothic for full-width letters and
// digits alone, and -1 acts like 0.
INSTANTIATE_TEST_SUITE_P(
    Characters, StopNameFaceTable,
    testing::Values(
        //                                    -1 0  1  2  3  4
        FaceCase{"kanji_eki", QStringLiteral("駅"), 0x8977, {G, G, M, G, M, M}},
        FaceCase{"hiragana_a", QStringLiteral("あ"), 0x82A0, {G, G, M, M, G, M}},
        FaceCase{"fullwidth_A", QStringLiteral("Ａ"), 0x8260, {G, G, M, M, G, G}},
        FaceCase{"fullwidth_1", QStringLiteral("１"), 0x8250, {G, G, M, M, G, G}},
        FaceCase{"fullwidth_0", QStringLiteral("０"), 0x824F, {G, G, M, M, G, G}},
        FaceCase{"fullwidth_z", QStringLiteral("ｚ"), 0x829A, {G, G, M, M, G, G}},
        // The code just past the alphanumerics is hiragana ぁ.
        FaceCase{"hiragana_small_a", QStringLiteral("ぁ"), 0x829F, {G, G, M, M, G, M}},
        // The first kanji of CP932 and the symbol just before it.
        FaceCase{"first_kanji", QStringLiteral("亜"), 0x889F, {G, G, M, G, M, M}},
        FaceCase{"symbol_before_kanji", QStringLiteral("◯"), 0x81FC, {G, G, M, M, G, M}},
        // A unit of two half-width characters takes the code of the first.
        FaceCase{"halfwidth_pair", QStringLiteral("AB"), 0x41, {G, G, M, G, M, M}},
        FaceCase{"halfwidth_kana", QStringLiteral("ｱ"), 0xB1, {G, G, M, G, M, M}}),
    [](const testing::TestParamInfo<FaceCase>& info) { return std::string(info.param.name); });

TEST(StopNameFaceRule, EmptyPieceHasNoCodeAndIsNotSingleByte) {
    // Code 0 is below 0x100 as well, so isSingleByte must rule out the empty piece and not judge
    // by the code's size.
    EXPECT_EQ(StopNameFaceRule::codeOf(QString()), 0);
    EXPECT_FALSE(StopNameFaceRule::isSingleByte(QString()));
}

struct TurnCase {
    const char* name;
    QString vertical;
    QString horizontal;
};

class StopNameQuarterTurn : public testing::TestWithParam<TurnCase> {};

TEST_P(StopNameQuarterTurn, VerticalFormBecomesHorizontal) {
    EXPECT_EQ(StopNameFaceRule::horizontalForm(GetParam().vertical), GetParam().horizontal);
}

INSTANTIATE_TEST_SUITE_P(
    Replacements, StopNameQuarterTurn,
    testing::Values(TurnCase{"bar_kanji", QStringLiteral("丨"), QStringLiteral("ー")},
                    TurnCase{"fullwidth_bar", QStringLiteral("｜"), QStringLiteral("－")},
                    TurnCase{"down_arrow", QStringLiteral("↓"), QStringLiteral("→")},
                    TurnCase{"up_arrow", QStringLiteral("↑"), QStringLiteral("←")},
                    // Everything else stays, also the counterparts themselves
                    // and a replaced character inside a longer piece.
                    TurnCase{"long_vowel", QStringLiteral("ー"), QStringLiteral("ー")},
                    TurnCase{"right_arrow", QStringLiteral("→"), QStringLiteral("→")},
                    TurnCase{"kanji", QStringLiteral("駅"), QStringLiteral("駅")},
                    TurnCase{"halfwidth_bar", QStringLiteral("|"), QStringLiteral("|")},
                    TurnCase{"in_pair", QStringLiteral("A↓"), QStringLiteral("A↓")}),
    [](const testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

TEST(StopNameFaceRule, PrefixFacesByPrefixFontRule) {
    struct Row {
        int mode;
        QString next;
        QString particle;
    };
    // 1 turns just the particle to mincho, 3 just 次, 2 both. Here 4 is out of range and falls back
    // to gothic like -1, although it is a mode of the name's rule.
    const Row rows[] = {{0, G, G}, {1, G, M}, {2, M, M}, {3, M, G}, {-1, G, G}, {4, G, G}};
    for (const Row& row : rows) {
        EXPECT_EQ(StopNameFaceRule::nextFace(row.mode), row.next) << row.mode;
        EXPECT_EQ(StopNameFaceRule::particleFace(row.mode), row.particle) << row.mode;
    }
}

} // namespace
