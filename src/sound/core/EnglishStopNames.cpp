/*
 * Picks an English name for each stop, the operator's before a romanised one.
 */
#include "sound/core/EnglishStopNames.h"

namespace EnglishStopNames {

QStringList forStops(const QStringList& stops, const QStringList& given,
                     const RomajiName::Reader& read, Romaji::Labial labial) {
    QStringList names;
    for (qsizetype i = 0; i < stops.size(); ++i) {
        // A name of blanks counts as none, as does a missing element.
        const QString own = i < given.size() ? given[i].trimmed() : QString();
        names << (own.isEmpty() ? RomajiName::fromName(stops[i], read, labial) : own);
    }
    return names;
}

} // namespace EnglishStopNames
