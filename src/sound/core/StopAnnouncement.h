#pragma once

#include "sound/core/BroadcastItem.h"

#include <QVector>

// Which announcement of a route belongs to a stop. Stepping the tape from
// its start, each announcement that moves the fare display ("送り" with the
// advance flag 1) brings the board one stop on from the first: the n-th of
// them is heard on the way to stop n + 1.
namespace StopAnnouncement {

// The 1-based item announcing stop `row` among the first `count` of
// `items`, or 0 when there is none (the first stop, or a broadcast file
// with fewer moving announcements than the route has stops).
int itemFor(const QVector<BroadcastItem>& items, int count, int row);

} // namespace StopAnnouncement
