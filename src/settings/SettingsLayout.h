#pragma once

#include "settings/SettingsRecords.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The settings file's bytes: eleven parts written back to back, little-endian,
// no padding. A file whose texts are all empty is 488 bytes.
namespace SettingsLayout {

constexpr int emptyFileBytes = 488;

// The file image of `records`. Texts go out in CP932; a character CP932
// lacks is written as '?', as the system's own conversion would.
QByteArray write(const SettingsRecords& records);

// A read that stopped: where and why.
struct ReadError {
    int code = 0;        // the error number shown to the operator
    QString description; // in Japanese
    QString field;       // the field the read stopped at
};

// Reads a file image into `records`, field by field in file order. On a
// failure the fields before it hold the file's values and the rest keep what
// `records` held; the error names the field.
std::optional<ReadError> read(const QByteArray& bytes, SettingsRecords& records);

// Byte offset of each of the eleven parts (1-based) in `write(records)`.
int partOffset(const SettingsRecords& records, int part);

} // namespace SettingsLayout
