#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Opening a file that a setting, a route or a command line names. Such a
// name may lead to a named pipe or a device: a plain open() of a pipe waits
// for a writer, forever, and its reads never end. So every such file is
// opened without waiting and taken only when it is a regular file; a
// folder, a pipe or a device is refused before a byte is read.
namespace OutsideFile {

enum class Failure {
    None,
    Missing,    // no such file; also a name no file can have (one with a NUL)
    NotRegular, // a folder, a pipe, a device
    CannotOpen, // the system refused it; `error` says why
    CannotRead,
    TooLarge, // more than the reader's cap
};

struct Outcome {
    Failure failure = Failure::None;
    int error = 0; // the errno behind the failure, when there is one
    bool ok() const { return failure == Failure::None; }
};

// Whether `text` can be a file name at all: not empty, and without a NUL
// (the system would cut the name there, and Qt warns of every such lookup).
bool canName(const QString& text);

// Opens `path` read-only into `file`, which then owns the descriptor.
Outcome open(const QString& path, QFile& file);

// Reads the whole file at `path` into `bytes`; more than `cap` bytes are
// refused (and never read).
Outcome read(const QString& path, qint64 cap, QByteArray& bytes);

// Whether `path` names a regular file or nothing at all: a reader that opens
// the file itself (QSettings) is handed only those.
bool isRegularOrMissing(const QString& path);

// Why, as a phrase to put in parentheses after what was being done
// ("通常のファイルではありません"); `cap` is the reader's cap.
QString reason(const Outcome& outcome, qint64 cap = 0);

} // namespace OutsideFile
