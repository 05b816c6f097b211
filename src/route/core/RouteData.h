#pragma once

#include "board/core/FareRecord.h"
#include "sound/core/BroadcastItem.h"

#include <QStringList>
#include <QVector>
#include <vector>

// One route as its files hold it: the stops of the fare file in travelling
// order, the announcements of the broadcast file and the stops' English
// names (element i for stop i + 1; EnglishNames).
struct RouteData {
    std::vector<FareRecord> stops;
    QVector<BroadcastItem> announcements;
    QStringList englishNames;

    bool operator==(const RouteData&) const = default;
};
