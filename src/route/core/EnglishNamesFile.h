#pragma once

#include <QString>
#include <QStringList>

// The English names of a route as the board reads them at a route setting:
// the route's English names file (see EnglishNames) in the fare-data
// folder, read only when it is a regular file no larger than the file's
// cap. A damaged file gives no names and one Japanese line on the error
// output naming it; a missing one gives no names in silence.
namespace EnglishNamesFile {

// Element i names stop i + 1; empty where the file has none.
QStringList read(const QString& folder, const QString& routeBase);

} // namespace EnglishNamesFile
