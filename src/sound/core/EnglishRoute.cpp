/*
 * Compares two routes and carries a route through a QDataStream; the two operators must name the
 * fields in the same order.
 */
#include "sound/core/EnglishRoute.h"

#include <QDataStream>

// `readings` is not compared: `readingsVersion` stands for it, so new readings under an old
// version count as the same route.
bool EnglishRoute::sameAs(const EnglishRoute& other) const {
    return stopNames == other.stopNames && givenNames == other.givenNames &&
           announcements == other.announcements && advanceFlags == other.advanceFlags &&
           englishTexts == other.englishTexts && readingsVersion == other.readingsVersion &&
           labial == other.labial;
}

QDataStream& operator<<(QDataStream& out, const EnglishRoute& route) {
    return out << route.stopNames << route.givenNames << route.announcements << route.advanceFlags
               << route.englishTexts << route.readings << route.readingsVersion
               << qint32(route.labial);
}

QDataStream& operator>>(QDataStream& in, EnglishRoute& route) {
    qint32 labial = 0;
    in >> route.stopNames >> route.givenNames >> route.announcements >> route.advanceFlags >>
        route.englishTexts >> route.readings >> route.readingsVersion >> labial;
    // Any number but M's becomes N, so no value outside the enum gets in.
    route.labial = labial == qint32(Romaji::Labial::M) ? Romaji::Labial::M : Romaji::Labial::N;
    return in;
}
