#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The English names of a route's stops, for bilingual signs and
// announcements: the file "<route>en.csv" beside "<route>.hy3", found
// without regard to letter case like the route's other files. UTF-8 (a
// byte-order mark accepted, none written), one line a stop,
// `position,English name`, the position the 1-based order of the stop in
// the fare file, the name in double quotes when it holds a comma, a quote
// or a line break. CRLF is written, LF accepted. A missing file means no
// English names.
namespace EnglishNames {

// Larger files are refused whole: 301 long names stay far below it.
constexpr qint64 maxFileBytes = 1024 * 1024;

// The existing file of the route, whatever the case of its name; empty
// when there is none.
QString find(const QString& folder, const QString& routeBase);
// Where the route's file is saved: the existing one, or "<route>en.csv".
QString filePath(const QString& folder, const QString& routeBase);

// The names by position: element i is the name of stop i + 1, empty where
// the file has none. Nothing, with a Japanese message naming the line,
// for a line without a name, a position that is not a whole number from 1
// to the board's stop count, or a position given twice.
std::optional<QStringList> parse(const QByteArray& bytes, QString* error);

// The file form of `names` (as parse() returns them): a line for each stop
// that has a name, in position order.
QByteArray encode(const QStringList& names);

// Whether `names` holds any name at all.
bool anyName(const QStringList& names);

} // namespace EnglishNames
