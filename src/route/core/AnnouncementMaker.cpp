/*
 * Drafts one announcement for each stop by its place in the list; an empty list gives an empty
 * draft.
 */
#include "route/core/AnnouncementMaker.h"

namespace AnnouncementMaker {

QVector<BroadcastItem> forStops(const std::vector<FareRecord>& stops) {
    QVector<BroadcastItem> items;
    for (size_t s = 0; s < stops.size(); ++s) {
        if (s == 0) {
            // A route of one stop gets only this greeting, naming that stop; with A, B, C it names
            // C, and B and C follow.
            items.append({QStringLiteral("ご乗車ありがとうございます。このバスは、%1行きです。")
                              .arg(stops.back().StopName),
                          0, 1});
        } else {
            // The last stop is announced as the terminal, as on the bus.
            const QString text = s + 1 == stops.size() ? QStringLiteral("次は、終点、%1です。")
                                                       : QStringLiteral("次は、%1です。");
            items.append({text.arg(stops[s].StopName), 1, 2});
        }
    }
    return items;
}

} // namespace AnnouncementMaker
