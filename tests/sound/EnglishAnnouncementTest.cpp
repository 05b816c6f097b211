/*
 * Checks which English sentence goes with each Japanese broadcast item, and how a stop gets its
 * English name. The announcement tests give forItems the items, the Japanese stop names and the
 * English names at the same positions, and get back one string for each item, empty where there is
 * nothing to say. The last test makes names from a fixed table of readings, so it needs no real
 * reader.
 */
#include "support/CaseName.h"

#include "platform/core/Cp932.h"
#include "sound/core/BroadcastFile.h"
#include "sound/core/EnglishAnnouncement.h"
#include "sound/core/EnglishStopNames.h"

#include <QFile>
#include <QHash>

#include <gtest/gtest.h>

namespace {

QStringList stopsNamed(const QStringList& names) {
    return names;
}

const QStringList japanese = {QStringLiteral("駅前"), QStringLiteral("市役所前"),
                              QStringLiteral("中央通り"), QStringLiteral("営業所")};
const QStringList english = {QStringLiteral("Station"), QStringLiteral("Shiyakusho-mae"),
                             QStringLiteral("Chuo-dori"), QStringLiteral("Eigyosho")};

BroadcastItem item(const char* text, qint16 advance, const char* englishText = "") {
    return BroadcastItem{QString::fromUtf8(text), advance, 2, QString::fromUtf8(englishText)};
}

TEST(EnglishAnnouncement, EachSteppingItemNamesTheStopItLeadsTo) {
    // The advances add up to the stop index: these items stand at stops 0, 1, 2, 3 and 3. The
    // first and last do not step and have no English of their own, so their strings are empty.
    const QVector<BroadcastItem> items = {
        item("ご乗車ありがとうございます。", 0), item("次は、市役所前です。", 1),
        item("次は、中央通りです。", 1), item("次は、終点、営業所です。", 1),
        item("本日もご利用いただき、ありがとうございました。", 0)};
    const QStringList said = EnglishAnnouncement::forItems(items, stopsNamed(japanese), english);
    EXPECT_EQ(said, (QStringList{QString(), QStringLiteral("The next stop is Shiyakusho-mae."),
                                 QStringLiteral("The next stop is Chuo-dori."),
                                 QStringLiteral("This is the last stop, Eigyosho."), QString()}));
}

// The operator's English column adds to the stop's sentence, and speaks on
// its own for an item that does not step.
TEST(EnglishAnnouncement, TheBroadcastFilesEnglishFollowsTheStop) {
    const BroadcastFile::Result file = BroadcastFile::parse(*Cp932::encode(
        QString::fromUtf8("ご乗車ありがとうございます。,0,1,Thank you for riding with us.\r\n"
                          "次は、市役所前です。お降りの方は、ボタンでお知らせください。,1,2,"
                          "Please press the button to get off.\r\n")));
    ASSERT_EQ(file.failure, BroadcastFile::Failure::None);
    const QStringList said =
        EnglishAnnouncement::forItems(file.items, stopsNamed(japanese), english);
    EXPECT_EQ(said, (QStringList{QStringLiteral("Thank you for riding with us."),
                                 QStringLiteral("The next stop is Shiyakusho-mae. Please press the "
                                                "button to get off.")}));
}

// A file that steps twice for one stop still names the stop its text
// names; a text naming no stop keeps the count.
TEST(EnglishAnnouncement, AnItemNamingAnotherStopFollowsItsText) {
    // The advances alone would give stops 1, 2, 3 and 4, one past the end. The second item names
    // stop 1 again and sets the count back to it, so the third steps to 2 and the fourth, naming
    // no stop, to 3.
    const QVector<BroadcastItem> items = {item("次は、市役所前です。", 1),
                                          item("市役所前、市役所前です。", 1),
                                          item("次は、中央通りです。", 1), item("発車します。", 1)};
    const QStringList said = EnglishAnnouncement::forItems(items, stopsNamed(japanese), english);
    EXPECT_EQ(said[1], QStringLiteral("The next stop is Shiyakusho-mae."));
    EXPECT_EQ(said[2], QStringLiteral("The next stop is Chuo-dori."));
    EXPECT_EQ(said[3], QStringLiteral("This is the last stop, Eigyosho."));
}

TEST(EnglishAnnouncement, ANameMissingSaysNoStopSentence) {
    // The item steps to index 1, but the English list ends at index 0. The item's own English is
    // still said, without a space in front.
    const QStringList said =
        EnglishAnnouncement::forItems({item("次は、市役所前です。", 1, "Mind the step.")},
                                      stopsNamed(japanese), {QStringLiteral("Station")});
    EXPECT_EQ(said, QStringList{QStringLiteral("Mind the step.")});
}

// The operator's names win; the others are made from the reading.
TEST(EnglishStopNames, GivenNamesFirstThenTheReading) {
    const auto read = [](const QString& text) {
        static const QHash<QString, QString> readings = {
            {QStringLiteral("駅前"), QStringLiteral("エキマエ")},
            {QStringLiteral("市役所前"), QStringLiteral("シヤクショマエ")},
            {QStringLiteral("中央通り"), QStringLiteral("チューオードーリ")},
            {QStringLiteral("営業所"), QStringLiteral("エーギョーショ")}};
        return readings.value(text);
    };
    // Only the first stop has a usable given name: the second is empty, the third blank and the
    // fourth past the end of the list, so those three fall back to the reading.
    const QStringList names = EnglishStopNames::forStops(
        stopsNamed(japanese), {QStringLiteral("Station"), QString(), QStringLiteral(" ")}, read,
        Romaji::Labial::N);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Station"), QStringLiteral("Shiyakusho-mae"),
                                  QStringLiteral("Chuo-dori"), QStringLiteral("Eigyosho")}));
}

} // namespace
