/*
 * Takes a generated route from its makers, through files in the scratch folder, to the running
 * board, so that what is written and what is read back must agree. Stops need their names before
 * the announcements are made, and the save must come before the reset button sets the route.
 */
#include "PanelFixture.h"

#include "panel/core/KeypadEntry.h"
#include "route/core/AnnouncementMaker.h"
#include "route/core/FareMaker.h"
#include "route/core/RouteFolder.h"
#include "sound/ui/Broadcast.h"

#include <QPushButton>
#include <QTest>

namespace {

// A route made the way the route editor makes one (the fare maker, the
// announcement maker, the route folder's save), then set on the board by
// the keypad as an operator would.
using MadeRoute = PanelFixture;

TEST_F(MadeRoute, TenStopRouteOfTheFareMakerIsSetAsRoute21) {
    RouteData route;
    route.stops.resize(10);
    const QStringList names = {"駅前",     "市役所前", "中央通り",   "本町三丁目", "県立病院前",
                               "文化会館", "東小学校", "桜ヶ丘団地", "図書館入口", "緑町"};
    for (size_t s = 0; s < route.stops.size(); ++s)
        route.stops[s].StopName = names[qsizetype(s)];
    FareMaker::Rule rule;
    rule.base = 170;
    rule.step = 20;
    QString error;
    ASSERT_TRUE(FareMaker::apply(rule, route.stops, &error));
    route.announcements = AnnouncementMaker::forStops(route.stops);
    ASSERT_TRUE(RouteFolder::save(dir.path(), QStringLiteral("21"), route,
                                  RouteFolder::Fares | RouteFolder::Broadcasts, &error))
        << error.toStdString();

    pressKeys({KeypadEntry::routeKey, 2, 1});
    QTest::mouseClick(panel().resetButton(1), Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(seen(1), QStringLiteral(" 170"));
    EXPECT_TRUE(signShows(QStringLiteral("駅前")));
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(panel().stepButton(1), Qt::LeftButton);
    // The fare rule starts at 170 and adds 20 a stop: three steps on, cell 1 shows 170 + 3 x 20 =
    // 230, while cell 4 is only at the base fare.
    EXPECT_EQ(seen(1), QStringLiteral(" 230"));
    EXPECT_EQ(seen(4), QStringLiteral(" 170"));

    // Checked with ASSERT since the next line indexes the items; index 3, counted from 0,
    // announces the fourth stop.
    ASSERT_EQ(tape().count(), 10);
    EXPECT_EQ(tape().items()[3].AnnounceText, QStringLiteral("次は、本町三丁目です。"));
    EXPECT_EQ(tape().itemAdvanceFlag(4), 1);
}

} // namespace
