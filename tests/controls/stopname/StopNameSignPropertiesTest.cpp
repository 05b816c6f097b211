#include "controls/stopname/ui/StopNameSign.h"
#include "platform/core/PropertyBag.h"

#include <gtest/gtest.h>

namespace {

class ChimeiProperties : public testing::Test {
protected:
    ChimeiProperties() {
        QObject::connect(&sign, &ChimeiCtl_DX::propertyChanged,
                         [this](const QString& name) { changed.append(name); });
    }
    ChimeiCtl_DX sign;
    QStringList changed;
};

TEST_F(ChimeiProperties, NewInstanceDefaults) {
    EXPECT_EQ(sign.BackColor(), 0x404040u);
    EXPECT_EQ(sign.ForeColor(), 0x80C0FFu);
    EXPECT_EQ(sign.Speed(), 5);
    EXPECT_EQ(sign.ScrollStartWait(), 1500);
    EXPECT_EQ(sign.Mode(), 0);
    EXPECT_EQ(sign.Appearance(), 1);
    EXPECT_EQ(sign.FontMode(), 0);
    EXPECT_FALSE(sign.FontBold());
    EXPECT_EQ(sign.TsugiwaMode(), 0);
    EXPECT_EQ(sign.TsugiwaColor(), 0x79B9FFu);
    EXPECT_EQ(sign.TsugiwaFontMode(), 0);
    EXPECT_FALSE(sign.TsugiwaBold());
    EXPECT_FALSE(sign.isScrolling());
    EXPECT_EQ(sign.size(), QSize(432, 56));
}

struct LimitCase {
    qint16 given;
    qint16 stored;
};

class ChimeiTsugiwaModeLimit : public ChimeiProperties,
                               public testing::WithParamInterface<LimitCase> {};

TEST_P(ChimeiTsugiwaModeLimit, OutOfRangeStoresZero) {
    sign.setTsugiwaMode(1); // so that storing 0 is a change too
    sign.setTsugiwaMode(GetParam().given);
    EXPECT_EQ(sign.TsugiwaMode(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Values, ChimeiTsugiwaModeLimit,
                         testing::Values(LimitCase{0, 0}, LimitCase{1, 1}, LimitCase{2, 2},
                                         LimitCase{3, 0}, LimitCase{-1, 0}, LimitCase{32767, 0}),
                         [](const testing::TestParamInfo<LimitCase>& info) {
                             return (info.param.given < 0 ? "minus" : "") +
                                    std::to_string(std::abs(int(info.param.given)));
                         });

TEST_F(ChimeiProperties, OtherSettersStoreUnchecked) {
    sign.setSpeed(-3);
    sign.setScrollStartWait(-10);
    sign.setFontMode(9);
    sign.setTsugiwaFontMode(-1);
    sign.setMode(7);
    sign.setAppearance(0);
    EXPECT_EQ(sign.Speed(), -3);
    EXPECT_EQ(sign.ScrollStartWait(), -10);
    EXPECT_EQ(sign.FontMode(), 9);
    EXPECT_EQ(sign.TsugiwaFontMode(), -1);
    EXPECT_EQ(sign.Mode(), 7);
    EXPECT_EQ(sign.Appearance(), 0);
    EXPECT_EQ(sign.size(), QSize(432, 56)) << "the look flag does not resize the sign";
}

TEST_F(ChimeiProperties, ChangesAreReportedOnceAndOnlyWhenTheValueChanges) {
    sign.setSpeed(5);
    sign.setTsugiwaMode(5); // limited to 0, which it already is
    EXPECT_TRUE(changed.isEmpty());
    sign.setSpeed(100);
    sign.setSpeed(100);
    sign.setBackColor(0x112233);
    sign.setTsugiwaBold(true);
    EXPECT_EQ(changed, QStringList({QStringLiteral("Speed"), QStringLiteral("BackColor"),
                                    QStringLiteral("TsugiwaBold")}));
}

TEST_F(ChimeiProperties, FreshInstanceStoresItsDesignColoursOnly) {
    PropertyBag bag;
    sign.writeProperties(bag);
    EXPECT_EQ(bag.names(), QStringList({QStringLiteral("BackColor"), QStringLiteral("ForeColor")}));
    EXPECT_EQ(bag.read(QStringLiteral("BackColor"), 0).toLongLong(), 4210752);
    EXPECT_EQ(bag.read(QStringLiteral("ForeColor"), 0).toLongLong(), 8438015);

    const PropertyBag design = ChimeiCtl_DX::mainWindowDesign();
    EXPECT_EQ(design.names(), bag.names());
    EXPECT_EQ(design.read(QStringLiteral("BackColor"), 0),
              bag.read(QStringLiteral("BackColor"), 0));
    EXPECT_EQ(design.read(QStringLiteral("ForeColor"), 0),
              bag.read(QStringLiteral("ForeColor"), 0));
}

TEST_F(ChimeiProperties, EmptyBagLoadsThePersistedDefaults) {
    sign.readProperties(PropertyBag());
    EXPECT_EQ(sign.BackColor(), 8421504u);
    EXPECT_EQ(sign.ForeColor(), 48895u);
    EXPECT_EQ(sign.TsugiwaColor(), 7977471u);
    EXPECT_EQ(sign.Speed(), 5);
    EXPECT_EQ(sign.ScrollStartWait(), 1500);
    EXPECT_EQ(sign.Appearance(), 1);
    EXPECT_TRUE(changed.isEmpty()) << "loading is not a change";
    const QImage shown = sign.grab().toImage();
    EXPECT_EQ(shown.pixel(10, 10), QColor(0x80, 0x80, 0x80).rgb());
}

TEST_F(ChimeiProperties, EveryPropertyRoundTripsInItsOrder) {
    sign.setBackColor(0x010203);
    sign.setForeColor(0x040506);
    sign.setSpeed(300);
    sign.setScrollStartWait(2500);
    sign.setMode(2);
    sign.setAppearance(0);
    sign.setFontMode(3);
    sign.setFontBold(true);
    sign.setTsugiwaMode(1);
    sign.setTsugiwaColor(0x070809);
    sign.setTsugiwaFontMode(2);
    sign.setTsugiwaBold(true);
    PropertyBag bag;
    sign.writeProperties(bag);
    EXPECT_EQ(bag.names(), QStringList({"BackColor", "ForeColor", "Speed", "ScrollStartWait",
                                        "Mode", "Appearance", "FontMode", "FontBold", "TsugiwaMode",
                                        "TsugiwaColor", "TsugiwaFontMode", "TsugiwaBold"}));

    ChimeiCtl_DX loaded;
    loaded.readProperties(bag);
    EXPECT_EQ(loaded.BackColor(), 0x010203u);
    EXPECT_EQ(loaded.ForeColor(), 0x040506u);
    EXPECT_EQ(loaded.Speed(), 300);
    EXPECT_EQ(loaded.ScrollStartWait(), 2500);
    EXPECT_EQ(loaded.Mode(), 2);
    EXPECT_EQ(loaded.Appearance(), 0);
    EXPECT_EQ(loaded.FontMode(), 3);
    EXPECT_TRUE(loaded.FontBold());
    EXPECT_EQ(loaded.TsugiwaMode(), 1);
    EXPECT_EQ(loaded.TsugiwaColor(), 0x070809u);
    EXPECT_EQ(loaded.TsugiwaFontMode(), 2);
    EXPECT_TRUE(loaded.TsugiwaBold());
}

TEST_F(ChimeiProperties, StoredPrefixModeIsTakenWithoutTheLimit) {
    PropertyBag bag;
    bag.write(QStringLiteral("TsugiwaMode"), QVariant::fromValue(qint16(5)),
              QVariant::fromValue(qint16(0)));
    sign.readProperties(bag);
    EXPECT_EQ(sign.TsugiwaMode(), 5);
}

TEST_F(ChimeiProperties, WhiteAndTopBitColoursSurviveTheSignedStore) {
    sign.setForeColor(0xFFFFFF);
    sign.setBackColor(0xFFFFFFFF);
    PropertyBag bag;
    sign.writeProperties(bag);
    ChimeiCtl_DX loaded;
    loaded.readProperties(bag);
    EXPECT_EQ(loaded.ForeColor(), 0xFFFFFFu);
    EXPECT_EQ(loaded.BackColor(), 0xFFFFFFFFu);
}

} // namespace
