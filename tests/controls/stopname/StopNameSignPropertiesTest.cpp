/*
 * Checks how the stop-name sign keeps its properties: the values it starts with, what its setters
 * accept and report, and what passes through a PropertyBag. A shared fixture holds a new sign for
 * each test and logs the names the sign reports as changed. Setters and loading are held to
 * different rules: a setter reports a change and limits the prefix mode, while loading reports
 * nothing and takes the stored mode as it is. Writing leaves out values equal to their persisted
 * defaults, so the tests compare the names in the bag as well as the values.
 */
#include "controls/stopname/ui/StopNameSign.h"
#include "platform/core/PropertyBag.h"

#include <gtest/gtest.h>

namespace {

// The log is connected before a test body runs, so it starts empty and holds each reported name in
// the order of the calls.
class StopNameSignProperties : public testing::Test {
protected:
    StopNameSignProperties() {
        QObject::connect(&sign, &StopNameSign::propertyChanged,
                         [this](const QString& name) { changed.append(name); });
    }
    StopNameSign sign;
    QStringList changed;
};

TEST_F(StopNameSignProperties, NewInstanceDefaults) {
    // Colours are 0xBBGGRR: the 0x80C0FF below is red 255, green 192, blue 128.
    EXPECT_EQ(sign.backColor(), 0x404040u);
    EXPECT_EQ(sign.foreColor(), 0x80C0FFu);
    EXPECT_EQ(sign.scrollSpeed(), 5);
    EXPECT_EQ(sign.scrollPause(), 1500);
    EXPECT_EQ(sign.mode(), 0);
    EXPECT_EQ(sign.appearance(), 1);
    EXPECT_EQ(sign.fontRule(), 0);
    EXPECT_FALSE(sign.fontBold());
    EXPECT_EQ(sign.prefixMode(), 0);
    EXPECT_EQ(sign.prefixColor(), 0x79B9FFu);
    EXPECT_EQ(sign.prefixFontRule(), 0);
    EXPECT_FALSE(sign.prefixBold());
    EXPECT_FALSE(sign.isScrolling());
    EXPECT_EQ(sign.size(), QSize(432, 56));
}

struct LimitCase {
    qint16 given;
    qint16 stored;
};

class PrefixModeLimit : public StopNameSignProperties,
                        public testing::WithParamInterface<LimitCase> {};

// A value outside 0 to 2 falls back to 0 and is not clamped to the nearest end: 3 gives 0, not 2.
TEST_P(PrefixModeLimit, OutOfRangeStoresZero) {
    sign.setPrefixMode(1); // so that storing 0 is a change too
    sign.setPrefixMode(GetParam().given);
    EXPECT_EQ(sign.prefixMode(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Values, PrefixModeLimit,
                         testing::Values(LimitCase{0, 0}, LimitCase{1, 1}, LimitCase{2, 2},
                                         LimitCase{3, 0}, LimitCase{-1, 0}, LimitCase{32767, 0}),
                         [](const testing::TestParamInfo<LimitCase>& info) {
                             // GoogleTest allows no "-" in a test name and needs each to be
                             // unique, so -1 becomes "minus1" beside "1".
                             return (info.param.given < 0 ? "minus" : "") +
                                    std::to_string(std::abs(int(info.param.given)));
                         });

TEST_F(StopNameSignProperties, OtherSettersStoreUnchecked) {
    sign.setScrollSpeed(-3);
    sign.setScrollPause(-10);
    sign.setFontRule(9);
    sign.setPrefixFontRule(-1);
    sign.setMode(7);
    sign.setAppearance(0);
    EXPECT_EQ(sign.scrollSpeed(), -3);
    EXPECT_EQ(sign.scrollPause(), -10);
    EXPECT_EQ(sign.fontRule(), 9);
    EXPECT_EQ(sign.prefixFontRule(), -1);
    EXPECT_EQ(sign.mode(), 7);
    EXPECT_EQ(sign.appearance(), 0);
    EXPECT_EQ(sign.size(), QSize(432, 56)) << "the look flag does not resize the sign";
}

TEST_F(StopNameSignProperties, ChangesAreReportedOnceAndOnlyWhenTheValueChanges) {
    // 5 is already the starting speed, so nothing may be reported.
    sign.setScrollSpeed(5);
    sign.setPrefixMode(5); // limited to 0, which it already is
    EXPECT_TRUE(changed.isEmpty());
    sign.setScrollSpeed(100);
    sign.setScrollSpeed(100);
    sign.setBackColor(0x112233);
    sign.setPrefixBold(true);
    // The log holds the persisted names, not the setters' names, and the list comparison checks
    // their order too. The second call with 100 adds no entry.
    EXPECT_EQ(changed, QStringList({QStringLiteral("Speed"), QStringLiteral("BackColor"),
                                    QStringLiteral("TsugiwaBold")}));
}

TEST_F(StopNameSignProperties, FreshInstanceStoresItsDesignColoursOnly) {
    PropertyBag bag;
    sign.writeProperties(bag);
    EXPECT_EQ(bag.names(), QStringList({QStringLiteral("BackColor"), QStringLiteral("ForeColor")}));
    // 4210752 is 0x404040 and 8438015 is 0x80C0FF, the constructor's colours. They are written
    // because the persisted defaults differ (8421504 and 48895); the other properties start at
    // theirs and stay out.
    EXPECT_EQ(bag.read(QStringLiteral("BackColor"), 0).toLongLong(), 4210752);
    EXPECT_EQ(bag.read(QStringLiteral("ForeColor"), 0).toLongLong(), 8438015);

    // The main window's design must match what a new sign writes, so a change to the constructor's
    // colours has to be made in both.
    const PropertyBag design = StopNameSign::mainWindowDesign();
    EXPECT_EQ(design.names(), bag.names());
    EXPECT_EQ(design.read(QStringLiteral("BackColor"), 0),
              bag.read(QStringLiteral("BackColor"), 0));
    EXPECT_EQ(design.read(QStringLiteral("ForeColor"), 0),
              bag.read(QStringLiteral("ForeColor"), 0));
}

// A missing entry loads as its persisted default, not as the value the constructor set: the back
// colour goes from 0x404040 to 8421504, which is 0x808080.
TEST_F(StopNameSignProperties, EmptyBagLoadsThePersistedDefaults) {
    sign.readProperties(PropertyBag());
    EXPECT_EQ(sign.backColor(), 8421504u);
    EXPECT_EQ(sign.foreColor(), 48895u);
    EXPECT_EQ(sign.prefixColor(), 7977471u);
    EXPECT_EQ(sign.scrollSpeed(), 5);
    EXPECT_EQ(sign.scrollPause(), 1500);
    EXPECT_EQ(sign.appearance(), 1);
    EXPECT_TRUE(changed.isEmpty()) << "loading is not a change";
    // The grabbed pixel shows that the loaded back colour is also painted, not just stored.
    const QImage shown = sign.grab().toImage();
    EXPECT_EQ(shown.pixel(10, 10), QColor(0x80, 0x80, 0x80).rgb());
}

TEST_F(StopNameSignProperties, EveryPropertyRoundTripsInItsOrder) {
    // Each value set here differs from its persisted default; one that matched would be left out
    // of the bag and break the list of names below.
    sign.setBackColor(0x010203);
    sign.setForeColor(0x040506);
    sign.setScrollSpeed(300);
    sign.setScrollPause(2500);
    sign.setMode(2);
    sign.setAppearance(0);
    sign.setFontRule(3);
    sign.setFontBold(true);
    sign.setPrefixMode(1);
    sign.setPrefixColor(0x070809);
    sign.setPrefixFontRule(2);
    sign.setPrefixBold(true);
    PropertyBag bag;
    sign.writeProperties(bag);
    EXPECT_EQ(bag.names(), QStringList({"BackColor", "ForeColor", "Speed", "ScrollStartWait",
                                        "Mode", "Appearance", "FontMode", "FontBold", "TsugiwaMode",
                                        "TsugiwaColor", "TsugiwaFontMode", "TsugiwaBold"}));

    StopNameSign loaded;
    loaded.readProperties(bag);
    EXPECT_EQ(loaded.backColor(), 0x010203u);
    EXPECT_EQ(loaded.foreColor(), 0x040506u);
    EXPECT_EQ(loaded.scrollSpeed(), 300);
    EXPECT_EQ(loaded.scrollPause(), 2500);
    EXPECT_EQ(loaded.mode(), 2);
    EXPECT_EQ(loaded.appearance(), 0);
    EXPECT_EQ(loaded.fontRule(), 3);
    EXPECT_TRUE(loaded.fontBold());
    EXPECT_EQ(loaded.prefixMode(), 1);
    EXPECT_EQ(loaded.prefixColor(), 0x070809u);
    EXPECT_EQ(loaded.prefixFontRule(), 2);
    EXPECT_TRUE(loaded.prefixBold());
}

TEST_F(StopNameSignProperties, StoredPrefixModeIsTakenWithoutTheLimit) {
    PropertyBag bag;
    // 5 differs from the default 0 passed with it, so the entry is kept. The setter would have
    // turned 5 into 0.
    bag.write(QStringLiteral("TsugiwaMode"), QVariant::fromValue(qint16(5)),
              QVariant::fromValue(qint16(0)));
    sign.readProperties(bag);
    EXPECT_EQ(sign.prefixMode(), 5);
}

TEST_F(StopNameSignProperties, WhiteAndTopBitColoursSurviveTheSignedStore) {
    sign.setForeColor(0xFFFFFF);
    // With the top bit set, this reads as -1 in a signed 32-bit value, and must still come back as
    // the same unsigned colour.
    sign.setBackColor(0xFFFFFFFF);
    PropertyBag bag;
    sign.writeProperties(bag);
    StopNameSign loaded;
    loaded.readProperties(bag);
    EXPECT_EQ(loaded.foreColor(), 0xFFFFFFu);
    EXPECT_EQ(loaded.backColor(), 0xFFFFFFFFu);
}

} // namespace
