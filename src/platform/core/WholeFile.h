#pragma once

#include <QByteArray>
#include <QString>

// Reading and writing a file in one piece, for the program's data files.
namespace WholeFile {

// Replaces the file at `path` with `bytes`, all or nothing: the old file
// stays as it was unless every byte reached the disk. False with the
// reason, in Japanese.
bool write(const QString& path, const QByteArray& bytes, QString* reason);
// The same replacement, answering 0 or the errno that stopped it (the
// settings file tells a full disk from other failures).
int replace(const QString& path, const QByteArray& bytes);

// Writes every byte of `bytes` to `fd` from `offset` on; 0 or the errno of
// the failure.
int writeAll(int fd, const QByteArray& bytes, qint64 offset = 0);

// Reads a file of at most `maxBytes`; false with the reason (in Japanese
// for a file that is too large).
bool read(const QString& path, qint64 maxBytes, QByteArray& bytes, QString* reason);

} // namespace WholeFile
