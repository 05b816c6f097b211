// What the sign shows: dot positions and colours on the strip and in the
// rendered widget.

#include "DotGrid.h"
#include "controls/stopname/core/StopNameFaceRule.h"
#include "controls/stopname/ui/StopNameSign.h"
#include "platform/ui/Units.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// The sign hands out its colours as plain integers while QImage yields QRgb. QColor::rgb() sets
// full alpha, so the result can be compared directly with an opaque pixel.
QRgb rgb(quint32 bgr) {
    return Units::toQColor(bgr).rgb();
}

class StopNameSignDots : public testing::Test {
protected:
    QRgb fore() const { return rgb(sign.foreColor()); }
    QRgb back() const { return rgb(sign.backColor()); }
    QRgb prefix() const { return rgb(sign.prefixColor()); }
    DotGrid cell(int x, QRgb color) const { return gridOnStrip(sign.strip(), x, 0, color); }
    static DotGrid gothic(const QString& text, bool bold = false) {
        // 14 points at text top 0 is the setting for the name's cells; the prefix particle may
        // differ and builds its own reference.
        return referenceGrid(StopNameFaceRule::gothic(), 14, 0, bold, text);
    }
    static DotGrid mincho(const QString& text, bool bold = false) {
        return referenceGrid(StopNameFaceRule::mincho(), 14, 0, bold, text);
    }
    // Pixels of the strip in the name's colour outside the dot cell at x.
    int strayDots(int x) const {
        int n = 0;
        const QImage& strip = sign.strip();
        for (int py = 0; py < strip.height(); ++py) {
            for (int px = 0; px < strip.width(); ++px) {
                // A cell has 18 dots, each 2 pixels wide with a gap of 1, so it spans 18 * 3 - 1 =
                // 53 pixels.
                const bool inCell = px >= x && px < x + 53 && py < 53;
                const bool onGrid = (px - x) % 3 < 2 && py % 3 < 2;
                // Any pixel that differs from the background counts, whatever its colour. At x =
                // 188 columns 188 and 189 belong to a dot and 190 must be background. Left of x
                // the remainder is negative, but inCell is already false there.
                if ((strip.pixel(px, py) & 0xFFFFFF) != (back() & 0xFFFFFF) && !(inCell && onGrid))
                    ++n;
            }
        }
        return n;
    }

    StopNameSign sign;
};

TEST_F(StopNameSignDots, ReferenceGlyphsAreReadable) {
    // The face checks below compare against these; they must differ.
    EXPECT_GT(gothic(QStringLiteral("駅")).count(), 60);
    // If both faces drew the same dots, for instance because one font was missing and replaced by
    // the other, the face tests would pass whichever face the sign chose.
    EXPECT_NE(gothic(QStringLiteral("駅")), mincho(QStringLiteral("駅")));
    EXPECT_GT(gothic(QStringLiteral("駅"), true).count(), gothic(QStringLiteral("駅")).count());
}

TEST_F(StopNameSignDots, OneCharacterIsCentredAt188InForeColor) {
    sign.showName(QStringLiteral("駅"));
    EXPECT_EQ(cell(188, fore()), gothic(QStringLiteral("駅")));
    EXPECT_EQ(strayDots(188), 0);
}

TEST_F(StopNameSignDots, TwoCharactersAt135And243) {
    sign.showName(QStringLiteral("駅前"));
    EXPECT_EQ(cell(135, fore()), gothic(QStringLiteral("駅")));
    EXPECT_EQ(cell(243, fore()), gothic(QStringLiteral("前")));
}

TEST_F(StopNameSignDots, WidgetShowsTheStripOnePixelUp) {
    sign.showName(QStringLiteral("駅前"));
    const QImage shown = sign.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(432, 56));
    // Strip row 0 is cut off at the top and widget row 54 shows strip row 55, so 55 rows can be
    // compared and the widget's last row is left to the frame.
    for (int y = 0; y < 55; ++y) {
        for (int x = 0; x < 432; ++x)
            ASSERT_EQ(shown.pixel(x, y), sign.strip().pixel(x, y + 1)) << x << "," << y;
    }
    // The frame's background shows below the strip.
    for (int x = 0; x < 432; ++x)
        ASSERT_EQ(shown.pixel(x, 55), back());
}

TEST_F(StopNameSignDots, EmptyPieceDrawsNothingAndClearsTheScratchCell) {
    // drawPiece may write a replacement back into its argument, so it needs a named QString and
    // not a temporary.
    QString piece = QStringLiteral("駅");
    sign.drawPiece(0, 0, piece);
    const int before = paintedPixels(sign.strip(), back());
    ASSERT_GT(before, 0);
    QString empty;
    // The scratch cell still holds 駅 from the call before. It must be wiped although nothing is
    // copied to the strip, or the old glyph would stay in it.
    sign.drawPiece(100, 0, empty);
    EXPECT_EQ(paintedPixels(sign.strip(), back()), before);
    EXPECT_EQ(paintedPixels(sign.scratch().image(), 0xFFFFFF), 0);
}

TEST_F(StopNameSignDots, SamplesPastTheScratchCellNeverLight) {
    // Dense glyphs reach the cell's edges; the 19th sample row and column
    // lie outside it, so nothing is drawn at offsets 54..55 or rows 54..55.
    sign.showName(QStringLiteral("■鬱■"));
    // Three units have a pitch of 108, so offsets 54 and 55 lie in the empty gap between cells. At
    // a pitch of 54 they would already be the next cell's first dot and the check would fail.
    const StopNameLayout layout = StopNameLayout::of(3, false);
    const QImage& strip = sign.strip();
    for (int k = 0; k < 3; ++k) {
        const int x = layout.cellX(k);
        for (int y = 0; y < strip.height(); ++y) {
            EXPECT_EQ(strip.pixel(x + 54, y), back()) << k << "," << y;
            EXPECT_EQ(strip.pixel(x + 55, y), back()) << k << "," << y;
        }
        for (int dx = 0; dx < 54; ++dx) {
            EXPECT_EQ(strip.pixel(x + dx, 54), back());
            EXPECT_EQ(strip.pixel(x + dx, 55), back());
        }
    }
}

struct PrefixCase {
    const char* name;
    qint16 prefixMode;
    qint16 prefixFontRule;
    // Follows from prefixMode: 1 draws the particle at 12 points and 4 scratch pixels lower, 2 at
    // the same size as 次.
    bool smallParticle;
    // This and the next flag follow from prefixFontRule alone, whatever the prefix mode.
    bool minchoNext;
    bool minchoParticle;
};

class StopNameSignPrefixDots : public StopNameSignDots,
                               public testing::WithParamInterface<PrefixCase> {};

TEST_P(StopNameSignPrefixDots, DrawsNextAndParticleInTheFirstTwoCells) {
    const PrefixCase& c = GetParam();
    // The properties are set before showName because that call draws the strip from them.
    sign.setPrefixMode(c.prefixMode);
    sign.setPrefixFontRule(c.prefixFontRule);
    sign.showName(QStringLiteral("駅"));

    const QString nextFace = c.minchoNext ? StopNameFaceRule::mincho() : StopNameFaceRule::gothic();
    const QString particleFace =
        c.minchoParticle ? StopNameFaceRule::mincho() : StopNameFaceRule::gothic();
    EXPECT_EQ(cell(0, prefix()), referenceGrid(nextFace, 14, 0, false, QStringLiteral("次")));
    EXPECT_EQ(cell(54, prefix()),
              referenceGrid(particleFace, c.smallParticle ? 12 : 14, c.smallParticle ? 4 : 0, false,
                            QStringLiteral("は")));
    // The name follows at 242 in its own colour and face.
    EXPECT_EQ(cell(242, fore()), gothic(QStringLiteral("駅")));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, StopNameSignPrefixDots,
    testing::Values(PrefixCase{"small_wa_gothic", 1, 0, true, false, false},
                    PrefixCase{"same_size_gothic", 2, 0, false, false, false},
                    PrefixCase{"wa_mincho", 2, 1, false, false, true},
                    PrefixCase{"all_mincho", 1, 2, true, true, true},
                    PrefixCase{"wa_gothic", 2, 3, false, true, false},
                    PrefixCase{"unselected_font_mode", 2, -1, false, false, false}),
    [](const testing::TestParamInfo<PrefixCase>& info) { return std::string(info.param.name); });

TEST_F(StopNameSignDots, SmallParticleSitsFourPixelsLower) {
    // Four scratch pixels lower is four dot rows, 12 px on the strip.
    const DotGrid small =
        referenceGrid(StopNameFaceRule::gothic(), 12, 0, false, QStringLiteral("は"));
    sign.setPrefixMode(1);
    sign.showName(QStringLiteral("駅"));
    const DotGrid shown = cell(54, prefix());
    // 99 marks a cell without a lit dot. If both glyphs came out blank, 99 would be compared with
    // 99 + 4 and the test would fail instead of passing on nothing.
    int topShown = 99, topSmall = 99;
    // Rows run from the bottom up, so the last assignment leaves the topmost lit row.
    for (int j = DotScratch::size - 1; j >= 0; --j) {
        for (int i = 0; i < DotScratch::size; ++i) {
            if (shown.lit[i][j])
                topShown = j;
            if (small.lit[i][j])
                topSmall = j;
        }
    }
    EXPECT_EQ(topShown, topSmall + 4);
}

TEST_F(StopNameSignDots, NameBoldAndPrefixBoldApplySeparately) {
    sign.setPrefixMode(2);
    sign.setFontBold(true);
    sign.showName(QStringLiteral("駅"));
    EXPECT_EQ(cell(0, prefix()), gothic(QStringLiteral("次")));
    EXPECT_EQ(cell(242, fore()), gothic(QStringLiteral("駅"), true));

    // The second half swaps the two flags, so a single weight shared by name and prefix would fail
    // in one half or the other.
    sign.setFontBold(false);
    sign.setPrefixBold(true);
    // Showing the same name again has to draw it anew; a shortcut for an unchanged name would
    // leave the old weights on the strip.
    sign.showName(QStringLiteral("駅"));
    EXPECT_EQ(cell(0, prefix()), gothic(QStringLiteral("次"), true));
    EXPECT_EQ(cell(54, prefix()), gothic(QStringLiteral("は"), true));
    EXPECT_EQ(cell(242, fore()), gothic(QStringLiteral("駅")));
}

TEST_F(StopNameSignDots, PrefixLeavesTheScratchCellPlain) {
    sign.setPrefixMode(1);
    sign.setPrefixBold(true);
    // Mode 1 with a bold prefix changes size, text top and weight together. Name pieces go through
    // the same scratch cell, so settings left over here would make the following name small, low
    // or bold.
    sign.drawPrefix();
    EXPECT_EQ(sign.scratch().points(), 14);
    EXPECT_EQ(sign.scratch().textTop(), 0);
    EXPECT_FALSE(sign.scratch().bold());
}

TEST_F(StopNameSignDots, FontRuleChoosesTheFaceOfEachCharacter) {
    sign.setFontRule(2);
    // Rule 2 gives kanji gothic and hiragana mincho, so one name needs both faces.
    sign.showName(QStringLiteral("駅あ"));
    EXPECT_EQ(cell(135, fore()), gothic(QStringLiteral("駅")));
    EXPECT_EQ(cell(243, fore()), mincho(QStringLiteral("あ")));
}

TEST_F(StopNameSignDots, UnselectedFontRuleDrawsLikeGothic) {
    sign.setFontRule(-1);
    // The value is kept as given and not clamped to 0; gothic comes from the face rule when the
    // character is drawn.
    EXPECT_EQ(sign.fontRule(), -1);
    sign.showName(QStringLiteral("あ"));
    EXPECT_EQ(cell(188, fore()), gothic(QStringLiteral("あ")));
}

TEST_F(StopNameSignDots, ForeColorChangeShowsAtTheNextName) {
    sign.showName(QStringLiteral("駅"));
    // QImage shares its pixels until one side is changed, so this copy keeps the old picture even
    // if the strip is painted again.
    const QImage before = sign.strip();
    sign.setForeColor(0x00FF00);
    EXPECT_EQ(sign.strip(), before);
    sign.showName(QStringLiteral("駅"));
    EXPECT_EQ(cell(188, rgb(0x00FF00)), gothic(QStringLiteral("駅")));
}

TEST_F(StopNameSignDots, BackColorFillsStripAndFrameAtTheNextName) {
    sign.setBackColor(0x000080);
    sign.showName(QStringLiteral("駅"));
    const QImage shown = sign.grab().toImage();
    EXPECT_EQ(shown.pixel(0, 0), rgb(0x000080));
    EXPECT_EQ(shown.pixel(431, 55), rgb(0x000080));
}

TEST_F(StopNameSignDots, BackColorRepaintsStripAndFrameAtOnceKeepingTheName) {
    sign.showName(QStringLiteral("駅"));
    // Unlike the fore colour, this takes effect without another showName, so the name has to be
    // drawn again on the new background.
    sign.setBackColor(0x000080);
    const QImage shown = sign.grab().toImage();
    EXPECT_EQ(shown.pixel(0, 0), rgb(0x000080));
    EXPECT_EQ(shown.pixel(431, 55), rgb(0x000080)); // the frame below the strip
    EXPECT_EQ(cell(188, fore()), gothic(QStringLiteral("駅")));
    // back() now returns the new colour, so a pixel of the old background left anywhere on the
    // strip, also in the gaps between dots, would be counted.
    EXPECT_EQ(strayDots(188), 0);
}

TEST_F(StopNameSignDots, EmptyNameBlanksTheSign) {
    sign.showName(QStringLiteral("駅前"));
    sign.showName(QString());
    // The strip and the widget are checked separately: a cleared strip that was not repainted
    // would still leave the old name on screen.
    EXPECT_EQ(paintedPixels(sign.strip(), back()), 0);
    EXPECT_EQ(paintedPixels(sign.grab().toImage(), back()), 0);
}

// The face rule's test has a struct of the same name; the unnamed namespaces keep the two apart
// when both are linked into one program.
struct TurnCase {
    const char* name;
    QString vertical;
    QString horizontal;
};

class StopNameSignTurnedDots : public StopNameSignDots,
                               public testing::WithParamInterface<TurnCase> {};

TEST_P(StopNameSignTurnedDots, DrawsLikeItsHorizontalForm) {
    sign.showName(GetParam().horizontal);
    // The expected dots come from the sign itself and not from a reference glyph, since what
    // matters is that both forms look the same.
    const DotGrid expected = cell(188, fore());
    // Two blank cells would compare equal too, so the horizontal form must first be seen to draw
    // something.
    ASSERT_GT(expected.count(), 0);
    sign.showName(GetParam().vertical);
    EXPECT_EQ(cell(188, fore()), expected);

    // A copy, because drawPiece changes its argument and the test parameter is const.
    QString written = GetParam().vertical;
    sign.drawPiece(0, 0, written);
    EXPECT_EQ(written, GetParam().horizontal) << "the replacement is written back";
}

INSTANTIATE_TEST_SUITE_P(
    Replacements, StopNameSignTurnedDots,
    testing::Values(TurnCase{"bar_kanji", QStringLiteral("丨"), QStringLiteral("ー")},
                    TurnCase{"fullwidth_bar", QStringLiteral("｜"), QStringLiteral("－")},
                    TurnCase{"down_arrow", QStringLiteral("↓"), QStringLiteral("→")},
                    TurnCase{"up_arrow", QStringLiteral("↑"), QStringLiteral("←")}),
    [](const testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

// Soon after its first paint the sign readies its typefaces while the
// program idles; that must leave what it draws exactly as a sign that never
// did so, whatever faces, prefix and weight its properties choose.
TEST(StopNameSignWarming, NamesDrawAsOnASignThatNeverWarmed) {
    // Both signs get the same settings, chosen away from the plain ones, so that warming with
    // other faces, sizes or weights could leave traces.
    const auto configure = [](StopNameSign& sign) {
        sign.setFontRule(3);
        sign.setFontBold(true);
        sign.setPrefixMode(1);
        sign.setPrefixFontRule(2);
    };
    StopNameSign warmed;
    configure(warmed);
    warmed.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&warmed));
    // qWait keeps the event loop running, which the idle work needs; a plain sleep would block it.
    QTest::qWait(200); // past the warming, which runs once after the first paint

    // Not shown and not grabbed in this test, because a first paint is what sets off the warming.
    StopNameSign cold;
    configure(cold);
    // The names cover a still layout, a scrolling one of nine units, and mixed widths. In the
    // last, three half-width bytes come before 停, so it is cut in half between two pieces.
    for (const QString& name : {QStringLiteral("駅前"), QStringLiteral("市立中央図書館入口"),
                                QStringLiteral("ﾊﾞｽ停A1")}) {
        warmed.showName(name);
        cold.showName(name);
        EXPECT_EQ(warmed.strip(), cold.strip()) << name.toStdString();
    }
    // Equal strips do not prove that the scratch cell was put back: warming could leave another
    // size or text top that shows up in a later drawing.
    EXPECT_EQ(warmed.scratch().points(), cold.scratch().points());
    EXPECT_EQ(warmed.scratch().textTop(), cold.scratch().textTop());
}

} // namespace
