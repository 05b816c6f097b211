#pragma once

#include "board/core/FareRecord.h"
#include "sound/core/BroadcastItem.h"

#include <QVector>
#include <vector>

// The first draft of a route's announcements, made from its stop names for
// the user to edit.
namespace AnnouncementMaker {

// One announcement a stop: at the first, a greeting naming the last stop
// (the board stays); at each of the others "次は、{停留所}です。" with the
// board stepping to that stop and the second pre-broadcast sound, the last
// one "次は、終点、{停留所}です。".
QVector<BroadcastItem> forStops(const std::vector<FareRecord>& stops);

} // namespace AnnouncementMaker
