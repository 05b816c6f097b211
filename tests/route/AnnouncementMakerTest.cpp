/*
 * Checks the announcements made from a list of stop names: the greeting comes first and already
 * names the last stop, then each later stop gets its own line, the last one called the terminal.
 */
#include "route/core/AnnouncementMaker.h"

#include <gtest/gtest.h>

namespace {

std::vector<FareRecord> stopsNamed(const QStringList& names) {
    std::vector<FareRecord> stops(size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i)
        stops[size_t(i)].StopName = names[i];
    return stops;
}

TEST(AnnouncementMaker, GreetsAtTheFirstStopAndNamesTheLastAsTheTerminal) {
    const QVector<BroadcastItem> items =
        AnnouncementMaker::forStops(stopsNamed({"駅前", "市役所", "病院"}));
    const QVector<BroadcastItem> expected{
        {QStringLiteral("ご乗車ありがとうございます。このバスは、病院行きです。"), 0, 1},
        {QStringLiteral("次は、市役所です。"), 1, 2},
        {QStringLiteral("次は、終点、病院です。"), 1, 2}};
    EXPECT_EQ(items, expected);
}

TEST(AnnouncementMaker, TwoStopsGiveTheGreetingAndTheTerminal) {
    const QVector<BroadcastItem> items = AnnouncementMaker::forStops(stopsNamed({"駅前", "病院"}));
    // Ends the test on a wrong count, since items[1] below needs two items.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1].AnnounceText, QStringLiteral("次は、終点、病院です。"));
}

} // namespace
