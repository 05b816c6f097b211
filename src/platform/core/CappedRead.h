#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// Reading an outside file whole, but never more of it than its reader can
// use: a file of gigabytes would otherwise be read into memory (and held
// there) before anything could say it is not what was meant.
namespace CappedRead {

// Reads what is left of `device`, up to `cap` bytes, into `out`, reusing
// its buffer. `beyondCap` tells whether the device holds more than that
// (the byte after the cap is read to find out; sizes are not trusted, a
// pipe has none). False when a read fails.
bool readUpTo(QIODevice& device, qint64 cap, QByteArray& out, bool* beyondCap);

// The cap as people read it: whole mebibytes as "4 MB", else "168,261 バイト".
QString capText(qint64 cap);

// The message for a file over its cap, naming the file and the cap.
QString tooLargeMessage(const QString& path, qint64 cap);

} // namespace CappedRead
