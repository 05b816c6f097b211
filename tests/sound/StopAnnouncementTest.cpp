// Which announcement of a broadcast file belongs to a stop, for a jump
// straight to that stop.

#include "sound/core/StopAnnouncement.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

// The sample route's shape: a greeting that does not move the board, one
// moving announcement per stop after the first, a closing line.
QVector<BroadcastItem> sampleShape() {
    QVector<BroadcastItem> items;
    items.append({QStringLiteral("ご乗車ありがとうございます。"), 0, 1});
    for (int stop = 2; stop <= 5; ++stop)
        items.append({QStringLiteral("次は、停留所%1です。").arg(stop), 1, 2});
    items.append({QStringLiteral("ありがとうございました。"), 0, 0});
    return items;
}

struct AnnouncementCase {
    const char* name;
    int count; // lines the file counted
    int row;
    int item;
};

class StopAnnouncementItem : public ::testing::TestWithParam<AnnouncementCase> {};

TEST_P(StopAnnouncementItem, IsTheMovingAnnouncementThatLeadsThere) {
    const AnnouncementCase& c = GetParam();
    EXPECT_EQ(StopAnnouncement::itemFor(sampleShape(), c.count, c.row), c.item);
}

INSTANTIATE_TEST_SUITE_P(Stops, StopAnnouncementItem,
                         ::testing::Values(AnnouncementCase{"FirstStopHasNone", 6, 1, 0},
                                           AnnouncementCase{"SecondStopAfterTheGreeting", 6, 2, 2},
                                           AnnouncementCase{"LastStop", 6, 5, 5},
                                           AnnouncementCase{"BeyondTheMovingAnnouncements", 6, 6,
                                                            0},
                                           AnnouncementCase{"RowZero", 6, 0, 0},
                                           // Items beyond the counted lines are not the route's.
                                           AnnouncementCase{"OnlyTheCountedLines", 3, 4, 0},
                                           AnnouncementCase{"CountBeyondTheItems", 99, 5, 5}),
                         CaseName());

TEST(StopAnnouncement, NonMovingLinesBetweenStopsAreSkipped) {
    QVector<BroadcastItem> items = sampleShape();
    // A notice between stop 3's and stop 4's announcements.
    items.insert(3,
                 BroadcastItem{QStringLiteral("車内では、マスクの着用にご協力ください。"), 0, 0});
    EXPECT_EQ(StopAnnouncement::itemFor(items, int(items.size()), 3), 3);
    EXPECT_EQ(StopAnnouncement::itemFor(items, int(items.size()), 4), 5);
    // A flag other than 1 does not move the board.
    items[1].AdvanceFlag = 2;
    EXPECT_EQ(StopAnnouncement::itemFor(items, int(items.size()), 2), 3);
}

} // namespace
