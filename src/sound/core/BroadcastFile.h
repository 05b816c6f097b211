#pragma once

#include "sound/core/BroadcastItem.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>

// The broadcast file of a route: folder + route number + "tp.csv", CP932
// text, one announcement per CR LF line, three comma-separated fields
// (text, advance flag, sound flag), then an optional fourth, the English
// text. A text in double quotes may hold commas and is taken without the
// quotes. A file without English texts is written with three fields, as
// before they existed.
namespace BroadcastFile {

// The largest broadcast file read: tens of thousands of announcements.
constexpr qint64 maxFileBytes = 4 * 1024 * 1024;

enum class Failure {
    None,
    Missing,          // no such file, or it cannot be read
    TooLarge,         // more than maxFileBytes: not read at all
    NoLines,          // the file is empty
    TruncatedItem,    // a line ends before its third field
    NumberOutOfRange, // a flag outside the 16-bit range
};

struct Result {
    Failure failure = Failure::None;
    // Lines counted (0 when the file could not be counted at all).
    int lineCount = 0;
    // lineCount items; after a failure, those before the failing line are
    // filled and the rest stay empty.
    QVector<BroadcastItem> items;
    // 1-based number of the line that failed, 0 when none did.
    int failedLine = 0;

    // A failure that leaves the previously loaded items untouched.
    bool failedBeforeCounting() const { return lineCount == 0; }
};

// The path of the route's file: the exact name first, otherwise a file in
// the folder whose name matches without regard to letter case ("12TP.CSV").
// Empty when there is none. Backslashes in `folder` are folder separators.
QString find(const QString& folder, const QString& routeBase);

// The recorded announcement of item `index` (1-based) of the route:
// folder + route number + "tp/" + the index in three digits + ".wav"
// ("12tp/001.wav"), found by the same letter-case rule. Empty when there
// is none.
QString recording(const QString& folder, const QString& routeBase, int index);

// Reads the file at `path` (empty: missing). A file over maxFileBytes is
// refused whole, with a warning naming it on the error output: broadcast
// failures are otherwise silent.
Result read(const QString& path);

// The items of the file's bytes.
Result parse(const QByteArray& bytes);

// The item of one decoded line; `failure` says whether it is whole.
BroadcastItem parseLine(const QString& line, Failure* failure);

// The file line of one item, without its line end: the text, in double
// quotes when it holds a comma or starts or ends with a space (a bare field
// loses those), then the two flags. Nothing, with the reason in Japanese,
// when the text cannot be written so that it reads back the same: a line
// break, a double quote in a text that needs quotes, or a character CP932
// cannot hold.
// With `withEnglish` the English text follows as a fourth field.
std::optional<QByteArray> encodeLine(const BroadcastItem& item, QString* error,
                                     bool withEnglish = false);

// The whole file: every item's line ended by CR LF, with the English
// field only when some item has an English text. Nothing when an item
// cannot be written; `error` then names its line.
std::optional<QByteArray> encode(const QVector<BroadcastItem>& items, QString* error);

} // namespace BroadcastFile
