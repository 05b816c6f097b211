// The English frame of the sign and its turns with the Japanese, driven by
// a test clock: no test waits.

#include "DotGrid.h"
#include "ManualClock.h"
#include "controls/stopname/core/StopNameFaceRule.h"
#include "controls/stopname/core/StopNameScroll.h"
#include "controls/stopname/ui/StopNameSign.h"
#include "platform/ui/Units.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

QRgb rgb(quint32 bgr) {
    return Units::toQColor(bgr).rgb();
}

// A letter as the sign's face draws it, one dot a pixel, and how far it
// moves on (in dots).
struct Letter {
    DotGrid dots;
    int advance;
};

Letter gothicLetter(QChar c) {
    DotScratch scratch;
    scratch.setFace(StopNameFaceRule::gothic());
    scratch.setPoints(14);
    return {referenceGrid(StopNameFaceRule::gothic(), 14, -2, false, QString(c)),
            scratch.advance(QString(c))};
}

class StopNameSignEnglish : public testing::Test {
protected:
    StopNameSignEnglish() { sign.setClock(&clock); }

    void afterMs(int ms) {
        clock.advanceMs(ms);
        sign.runDueSwitch();
    }
    QRgb fore() const { return rgb(sign.foreColor()); }
    QRgb back() const { return rgb(sign.backColor()); }

    // Reads `text` off the strip from x, letter by letter in `color`: the
    // dot columns of each letter's own width (the next one follows there).
    void expectLetters(const QString& text, int x, QRgb color) const {
        for (QChar c : text) {
            const Letter letter = gothicLetter(c);
            const DotGrid shown = gridOnStrip(sign.strip(), x, 0, color);
            for (int i = 0; i < letter.advance; ++i)
                EXPECT_EQ(shown.lit[i], letter.dots.lit[i])
                    << "letter " << c.toLatin1() << " column " << i;
            x += 3 * letter.advance;
        }
    }
    static int widthOf(const QString& text) {
        int width = 0;
        for (QChar c : text)
            width += 3 * gothicLetter(c).advance;
        return width;
    }

    ManualClock clock;
    StopNameSign sign;
};

// The Latin letters are the face's own half-width glyphs at the sign's dot
// pitch, centred as a whole; nothing else is lit.
TEST_F(StopNameSignEnglish, TheEnglishFrameShowsTheFacesLettersAtTheDotPitch) {
    ASSERT_LT(gothicLetter(u'M').advance, DotScratch::size) << "half-width letters";
    sign.showNameWithEnglish(QStringLiteral("市役所前"), QStringLiteral("Shiyakusho-mae"));
    EXPECT_FALSE(sign.showsEnglish()) << "the Japanese comes first";
    afterMs(StopNameSign::fitHoldSeconds * 1000);
    ASSERT_TRUE(sign.showsEnglish());
    const QString text = QStringLiteral("Shiyakusho-mae");
    const int x0 = (432 - widthOf(text)) / 2;
    expectLetters(text, x0, fore());
    EXPECT_GT(gridOnStrip(sign.strip(), x0, 0, fore()).count(), 20) << "S is lit";
    int lit = 0;
    for (int y = 0; y < sign.strip().height(); ++y) {
        for (int x = 0; x < sign.strip().width(); ++x) {
            if ((sign.strip().pixel(x, y) & 0xFFFFFF) == (fore() & 0xFFFFFF)) {
                ++lit;
                EXPECT_TRUE(x >= x0 && x < x0 + widthOf(text)) << x;
                ASSERT_LT((x - x0) % 3, 2) << "on the dot grid at " << x << "," << y;
                ASSERT_LT(y % 3, 2) << "on the dot grid at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(lit, 0);
}

TEST_F(StopNameSignEnglish, NextStandsWhereThePrefixWouldInItsColour) {
    sign.setPrefixMode(1);
    sign.setPrefixColor(0x0000FF);
    sign.showNameWithEnglish(QStringLiteral("駅前"), QStringLiteral("Ekimae"));
    afterMs(StopNameSign::fitHoldSeconds * 1000);
    ASSERT_TRUE(sign.showsEnglish());
    const int x0 = (432 - widthOf(QStringLiteral("Next Ekimae"))) / 2;
    expectLetters(QStringLiteral("Next"), x0, rgb(0x0000FF));
    expectLetters(QStringLiteral("Ekimae"), x0 + widthOf(QStringLiteral("Next ")), fore());
}

// The first stop of a route is shown without "次は": its English without
// "Next", also on the later turns after the prefix mode came back.
TEST_F(StopNameSignEnglish, EachTurnKeepsThePrefixTheNameWasSetWith) {
    sign.setPrefixMode(0);
    sign.showNameWithEnglish(QStringLiteral("駅前"), QStringLiteral("Ekimae"));
    sign.setPrefixMode(2);
    afterMs(StopNameSign::fitHoldSeconds * 1000);
    ASSERT_TRUE(sign.showsEnglish());
    expectLetters(QStringLiteral("Ekimae"), (432 - widthOf(QStringLiteral("Ekimae"))) / 2, fore());
    afterMs(StopNameSign::fitHoldSeconds * 1000);
    ASSERT_FALSE(sign.showsEnglish());
    EXPECT_EQ(gridOnStrip(sign.strip(), 135, 0, fore()),
              referenceGrid(StopNameFaceRule::gothic(), 14, 0, false, QStringLiteral("駅")))
        << "the name where a two-character name goes without a prefix";
    EXPECT_EQ(sign.prefixMode(), 2);
}

struct HoldCase {
    const char* name;
    int holdSeconds;
};

class StopNameSignEnglishHold : public StopNameSignEnglish,
                                public testing::WithParamInterface<HoldCase> {};

// Each language stays for the set seconds, then the other; a new stop
// starts with Japanese again.
TEST_P(StopNameSignEnglishHold, TurnsComeAtTheSetSeconds) {
    const int hold = GetParam().holdSeconds;
    sign.setEnglishHold(hold);
    const int ms = (hold > 0 ? hold : StopNameSign::fitHoldSeconds) * 1000;
    sign.showNameWithEnglish(QStringLiteral("市役所前"), QStringLiteral("Shiyakusho-mae"));
    afterMs(ms - 1);
    EXPECT_FALSE(sign.showsEnglish());
    afterMs(1);
    EXPECT_TRUE(sign.showsEnglish());
    afterMs(ms - 1);
    EXPECT_TRUE(sign.showsEnglish());
    afterMs(1);
    EXPECT_FALSE(sign.showsEnglish());
    afterMs(ms);
    ASSERT_TRUE(sign.showsEnglish());
    sign.showNameWithEnglish(QStringLiteral("中央通り"), QStringLiteral("Chuo-dori"));
    EXPECT_FALSE(sign.showsEnglish()) << "stepping starts with Japanese";
    afterMs(ms - 1);
    EXPECT_FALSE(sign.showsEnglish()) << "and its turn is a whole one";
    sign.showName(QStringLiteral("中央通り"));
    afterMs(10 * ms);
    EXPECT_FALSE(sign.showsEnglish()) << "a name without English stays";
}

INSTANTIATE_TEST_SUITE_P(Holds, StopNameSignEnglishHold,
                         testing::Values(HoldCase{"FitsAndOnePass", 0}, HoldCase{"OneSecond", 1},
                                         HoldCase{"FiveSeconds", 5}),
                         CaseName());

// A name that scrolls stays for one whole pass: the English comes when the
// strip has left the window, and scrolls itself when it is long.
TEST_F(StopNameSignEnglish, AScrollingNameGivesWayAfterOnePass) {
    sign.setScrollSpeed(400); // 4 px a pass
    const QString name = QStringLiteral("市立中央図書館総合体育館入口");
    const QString english = QStringLiteral("Shiritsuchuotoshokansogotaiikukan-iriguchi");
    sign.showNameWithEnglish(name, english);
    ASSERT_TRUE(sign.isScrolling());
    const int passesToLeave = (432 + sign.stripWidth()) / 4;
    for (int k = 0; k < passesToLeave - 2; ++k) {
        clock.advanceNs(StopNameScroll::passIntervalNs);
        sign.runDueScrollPasses();
        sign.runDueSwitch();
    }
    EXPECT_FALSE(sign.showsEnglish()) << "the pass has not ended";
    for (int k = 0; k < 4 && !sign.showsEnglish(); ++k) {
        clock.advanceNs(StopNameScroll::passIntervalNs);
        sign.runDueScrollPasses();
    }
    ASSERT_TRUE(sign.showsEnglish());
    EXPECT_TRUE(sign.isScrolling());
    EXPECT_EQ(sign.stripWidth(), widthOf(english));
    EXPECT_EQ(sign.stripLeft(), 432) << "it enters from the right";
}

} // namespace
