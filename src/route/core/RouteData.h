#pragma once

#include "board/core/FareRecord.h"
#include "sound/core/BroadcastItem.h"

#include <QVector>
#include <vector>

// One route as its two files hold it: the stops of the fare file in
// travelling order and the announcements of the broadcast file.
struct RouteData {
    std::vector<FareRecord> stops;
    QVector<BroadcastItem> announcements;

    bool operator==(const RouteData&) const = default;
};
