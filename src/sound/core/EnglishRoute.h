#pragma once

#include "sound/core/ReadingDictionary.h"
#include "sound/core/Romaji.h"

#include <QList>
#include <QString>
#include <QStringList>

class QDataStream;

// What one route gives the English announcements: its stops, the
// operator's English names, the broadcast's texts and the readings the
// names are read with.
struct EnglishRoute {
    QStringList stopNames;      // the stops' Japanese names, in order
    QStringList givenNames;     // the operator's English names by stop; may be short
    QStringList announcements;  // the broadcast's Japanese texts
    QList<int> advanceFlags;    // and their advance flags
    QStringList englishTexts;   // and their English texts from the file
    ReadingDictionary readings; // the operator's readings of the route
    // Tells one state of the reading files from another (their names,
    // sizes and times): the same route with the same files is the same.
    QString readingsVersion;
    Romaji::Labial labial = Romaji::Labial::N;

    // The same route, as far as its English goes.
    bool sameAs(const EnglishRoute& other) const;
};

// The route for the English voice's helper process, and back.
QDataStream& operator<<(QDataStream& out, const EnglishRoute& route);
QDataStream& operator>>(QDataStream& in, EnglishRoute& route);
