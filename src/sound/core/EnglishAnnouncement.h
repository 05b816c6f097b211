#pragma once

#include "sound/core/BroadcastItem.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

// The English said after each Japanese announcement: the stop the
// announcement leads to ("The next stop is Shiyakusho-mae.", at the last
// stop "This is the last stop, Eigyosho."), then the operator's own English
// text of the item where the broadcast file gives one.
namespace EnglishAnnouncement {

QString nextStop(const QString& englishName);
QString lastStop(const QString& englishName);

// The English of every item of a route (empty where there is nothing to
// say). An item that steps the board forward leads to the next stop: the
// n-th such item to stop n + 1, unless its Japanese text names another stop
// of the route and not that one (a file with extra or missing steps).
// `englishNames` holds the English name of every stop, in order.
QStringList forItems(const QVector<BroadcastItem>& items, const QStringList& stops,
                     const QStringList& englishNames);

} // namespace EnglishAnnouncement
