/*
 * Checks the arithmetic that places a name on the sign and the byte-wise cutting that feeds it. A
 * name is measured in units of two CP932 bytes; the unit count and the prefix flag then decide the
 * first cell, the spacing, the strip's width and whether it scrolls. Cells are 54 pixels wide and
 * the window is 432, so eight cells fit. The cutting tests keep two-byte characters whole, both
 * where pieces meet and where an overlong name is shortened.
 */
#include "controls/stopname/core/StopNameLayout.h"

#include "platform/core/ByteText.h"
#include "platform/core/Cp932.h"

#include <gtest/gtest.h>

namespace {

struct LayoutCase {
    int units;
    bool prefix;
    // Left edge of the name's first cell; with a prefix this is already to the right of the prefix
    // cells.
    int x0;
    int pitch;
    // Counts the two prefix cells too, so one unit with a prefix gives 3. An empty name gives 0
    // even with the prefix on.
    int cells;
    int stripWidth;
    // Where the strip starts in the window; 432 puts it just beyond the right edge, so the name
    // enters from there.
    int stripLeft;
    bool scrolls;
};

std::string layoutName(const testing::TestParamInfo<LayoutCase>& info) {
    return "units" + std::to_string(info.param.units) + (info.param.prefix ? "_prefix" : "_plain");
}

class StopNameLayoutTable : public testing::TestWithParam<LayoutCase> {};

TEST_P(StopNameLayoutTable, PlacesTheCells) {
    const LayoutCase& c = GetParam();
    const StopNameLayout layout = StopNameLayout::of(c.units, c.prefix);
    EXPECT_EQ(layout.x0, c.x0);
    EXPECT_EQ(layout.pitch, c.pitch);
    EXPECT_EQ(layout.cells, c.cells);
    EXPECT_EQ(layout.stripWidth, c.stripWidth);
    EXPECT_EQ(layout.stripLeft, c.stripLeft);
    EXPECT_EQ(layout.scrolls, c.scrolls);
}

// Up to seven units are spread with margins: five take 27 + 4 * 81 + 54 = 405 pixels and leave 27
// on either side. From nine on the pitch stays 54 and the strip grows to units * 54, for example 9
// * 54 = 486. A single unit has no neighbour, hence pitch 0.
INSTANTIATE_TEST_SUITE_P(Plain, StopNameLayoutTable,
                         testing::Values(LayoutCase{0, false, 0, 0, 0, 432, 0, false},
                                         LayoutCase{1, false, 188, 0, 1, 432, 0, false},
                                         LayoutCase{2, false, 135, 108, 2, 432, 0, false},
                                         LayoutCase{3, false, 81, 108, 3, 432, 0, false},
                                         LayoutCase{4, false, 67, 81, 4, 432, 0, false},
                                         LayoutCase{5, false, 27, 81, 5, 432, 0, false},
                                         LayoutCase{6, false, 21, 66, 6, 432, 0, false},
                                         LayoutCase{7, false, 18, 57, 7, 432, 0, false},
                                         // Eight units fill the window exactly and stand still.
                                         LayoutCase{8, false, 0, 54, 8, 432, 0, false},
                                         LayoutCase{9, false, 0, 54, 9, 486, 432, true},
                                         LayoutCase{20, false, 0, 54, 20, 1080, 432, true}),
                         layoutName);

// The prefix fills 0..107, so no name starts left of 108. Six units end at 108 + 6 * 54 = 432, the
// window's edge. With seven the nine cells need 486 pixels and scrolling starts, although the
// strip still begins at 0, where the prefix can be read at once.
INSTANTIATE_TEST_SUITE_P(Prefixed, StopNameLayoutTable,
                         testing::Values(LayoutCase{0, true, 0, 0, 0, 432, 0, false},
                                         LayoutCase{1, true, 242, 0, 3, 432, 0, false},
                                         LayoutCase{2, true, 188, 108, 4, 432, 0, false},
                                         LayoutCase{3, true, 162, 81, 5, 432, 0, false},
                                         LayoutCase{4, true, 135, 72, 6, 432, 0, false},
                                         LayoutCase{5, true, 135, 54, 7, 432, 0, false},
                                         LayoutCase{6, true, 108, 54, 8, 432, 0, false},
                                         // Seven and eight units start at 0 and scroll.
                                         LayoutCase{7, true, 108, 54, 9, 486, 0, true},
                                         LayoutCase{8, true, 108, 54, 10, 540, 0, true},
                                         LayoutCase{9, true, 108, 54, 11, 594, 432, true},
                                         LayoutCase{20, true, 108, 54, 22, 1188, 432, true}),
                         layoutName);

TEST(StopNameLayout, CellsOfTwoCharacterNames) {
    const StopNameLayout plain = StopNameLayout::of(2, false);
    EXPECT_EQ(plain.cellX(0), 135);
    EXPECT_EQ(plain.cellX(1), 243);
    // cellX(k) is x0 + k * pitch and counts the name's cells alone, so index 0 is the first
    // character and not 次.
    const StopNameLayout prefixed = StopNameLayout::of(2, true);
    EXPECT_EQ(prefixed.cellX(0), 188);
    EXPECT_EQ(prefixed.cellX(1), 296);
}

TEST(StopNameLayout, ShortLayoutsCentreOnTheWindow) {
    // Without the prefix the text centres on x 216, with it on x 270,
    // within three pixels.
    for (int units = 1; units <= 8; ++units) {
        const StopNameLayout plain = StopNameLayout::of(units, false);
        // Midpoint between the left edge of the first cell and the right edge of the last, which
        // is 54 further on. Six units show the largest deviation: (21 + 351 + 54) / 2 = 213.
        const int plainCentre = (plain.cellX(0) + plain.cellX(units - 1) + 54) / 2;
        EXPECT_NEAR(plainCentre, 216, 3) << units;
        // From seven units on a prefixed name scrolls and has no resting centre. The 270 is the
        // middle of what the prefix leaves free, 108..432.
        if (units <= 6) {
            const StopNameLayout prefixed = StopNameLayout::of(units, true);
            const int centre = (prefixed.cellX(0) + prefixed.cellX(units - 1) + 54) / 2;
            EXPECT_NEAR(centre, 270, 3) << units;
        }
    }
}

TEST(StopNameLayout, CountsTwoByteUnits) {
    EXPECT_EQ(StopNameLayout::unitsOf(QString()), 0);
    EXPECT_EQ(StopNameLayout::unitsOf(QStringLiteral("駅前")), 2);
    EXPECT_EQ(StopNameLayout::unitsOf(QStringLiteral("A")), 0);
    // Units are whole byte pairs, rounded down, while pieces() below returns the odd last byte as
    // a piece of its own. ABC is therefore one unit but two pieces, so the two counts must not be
    // used for each other.
    EXPECT_EQ(StopNameLayout::unitsOf(QStringLiteral("ABC")), 1);
    EXPECT_EQ(StopNameLayout::unitsOf(QStringLiteral("12番乗り場")), 5);
}

TEST(StopNameLayout, CutsNamesIntoTwoBytePieces) {
    EXPECT_TRUE(StopNameLayout::pieces(QString()).isEmpty());
    EXPECT_EQ(StopNameLayout::pieces(QStringLiteral("駅前")),
              QStringList({QStringLiteral("駅"), QStringLiteral("前")}));
    // An odd length ends with a single byte on its own.
    EXPECT_EQ(StopNameLayout::pieces(QStringLiteral("ABC")),
              QStringList({QStringLiteral("AB"), QStringLiteral("C")}));
    // 表 has the trail byte 0x5C; cutting by bytes must not split it.
    EXPECT_EQ(StopNameLayout::pieces(QStringLiteral("表町")),
              QStringList({QStringLiteral("表"), QStringLiteral("町")}));
}

TEST(StopNameLayout, PieceSplittingATwoByteCharacterDropsTheCutHalves) {
    // "A駅B": bytes A, 0x89, 0x77, B. Both pieces cut 駅 in half; what falls
    // inside each cut is only half a character, so each keeps its letter.
    EXPECT_EQ(StopNameLayout::pieces(QStringLiteral("A駅B")),
              QStringList({QStringLiteral("A"), QStringLiteral("B")}));
}

// The one-pass cut agrees with cutting each piece out of the whole name by
// byte position, the way the sign's pieces are defined.
class PiecesAgreeWithByteCuts : public testing::TestWithParam<const char*> {};

TEST_P(PiecesAgreeWithByteCuts, ForEveryPiece) {
    const QString name = QString::fromUtf8(GetParam());
    QStringList expected;
    // Byte positions start at 1, so the pieces begin at 1, 3, 5 and so on; with an odd length the
    // last cut asks for two bytes and finds one.
    for (int first = 1; first <= ByteText::byteLength(name); first += 2)
        expected.append(ByteText::byteMid(name, first, 2));
    EXPECT_EQ(StopNameLayout::pieces(name), expected);
}

// The names vary where a cut falls. In ｱｲｳ駅 three single bytes push 駅 off the pair boundary, so
// the second piece ends in its lead byte and the third holds just its trail byte. 😀 has no CP932
// code, and both ways must count it alike.
INSTANTIATE_TEST_SUITE_P(Names, PiecesAgreeWithByteCuts,
                         testing::Values("市立中央図書館入口", "A駅B", "AB駅前C", "表町A表",
                                         "ｱｲｳ駅", "12番乗り場", "Ω😀駅"));

struct ShownCase {
    const char* name;
    QString text;
    QString shown; // what the sign lays out
};

class ShownBytesTable : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownBytesTable, CutsAfterTheLastWholeCharacterThatFits) {
    const QByteArray bytes = StopNameLayout::shownBytes(GetParam().text);
    EXPECT_LE(bytes.size(), StopNameLayout::maxNameBytes);
    // Decoding the bytes again shows a character cut in half, which the size check alone would let
    // through.
    EXPECT_EQ(Cp932::decode(bytes), GetParam().shown);
}

// The cap is 255 bytes, an odd number, so wide characters alone stop at 127, or 254 bytes. One
// narrow character in front uses up the spare byte and 127 still fit: 1 + 254 = 255. In the last
// row 252 + 2 bytes leave one free, too few for 表, which is dropped whole.
INSTANTIATE_TEST_SUITE_P(
    Names, ShownBytesTable,
    testing::Values(
        ShownCase{"Short", QStringLiteral("駅前"), QStringLiteral("駅前")},
        ShownCase{"ExactlyTheCap", QString(127, u'駅') + u'A', QString(127, u'駅') + u'A'},
        ShownCase{"WideCutBeforeAHalf", QString(300, u'駅'), QString(127, u'駅')},
        ShownCase{"NarrowCutAtTheCap", QString(300, u'A'), QString(255, u'A')},
        ShownCase{"WideAfterOneNarrow", u'A' + QString(300, u'駅'), u'A' + QString(127, u'駅')},
        ShownCase{"TrailByteOfTheLastCharacter", QString(126, u'駅') + QStringLiteral("AB表"),
                  QString(126, u'駅') + QStringLiteral("AB")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
