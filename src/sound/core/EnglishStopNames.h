#pragma once

#include "sound/core/RomajiName.h"

#include <QString>
#include <QStringList>
#include <vector>

// The English name of every stop of a route: the operator's own (the
// route's English names file, as the GTFS-JP import or the route editor
// writes it) where there is one, otherwise the stop's name in Latin
// letters made from the reading the voice gives it.
namespace EnglishStopNames {

// Element i names stops[i] (the stops' Japanese names in route order). `given` is the file's list
// (element i for stop i + 1, empty where it has none); it may be shorter than the route.
QStringList forStops(const QStringList& stops, const QStringList& given,
                     const RomajiName::Reader& read, Romaji::Labial labial);

} // namespace EnglishStopNames
