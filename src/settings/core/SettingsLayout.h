#pragma once

#include "settings/core/SettingsImage.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The settings file's bytes: eleven parts written back to back, little-endian,
// no padding, then the blocks of options added since, each a part of its own
// (12 on: the stop-request lamp, terminal stop and chroma key; 13: English).
// A file whose texts are all empty is 512 bytes, 488 of them the eleven
// parts. A file written before a block existed ends where that block
// begins; it still reads whole, and the options of the blocks it lacks keep
// the values they had.
namespace SettingsLayout {

constexpr int emptyFileBytes = 512;
// The same file without the blocks added later.
constexpr int originalFileBytes = 488;
// The first part added after the original eleven, and the last part there is.
constexpr int firstAddedPart = 12;
constexpr int lastPart = 13;

// The file image of `image`. Texts go out in CP932 (see SettingsText); a
// text with a character the file cannot keep is written empty, never with
// the character replaced.
QByteArray write(const SettingsImage& image);

// A read that stopped: where and why.
struct ReadError {
    int code = 0;        // the error number shown to the operator
    QString description; // in Japanese
    QString field;       // the field the read stopped at
};

// Reads a file image into `image`, field by field in file order. On a
// failure the fields before it hold the file's values and the rest keep what
// `image` held; the error names the field. A check box stored as neither 0
// nor 1 is not a read error: the first one is noted in `image.invalidCheck`
// (the field reads as checked when not 0) and restoring stops there.
std::optional<ReadError> read(const QByteArray& bytes, SettingsImage& image);

// Byte offset of each part (1-based) in `write(image)`.
int partOffset(const SettingsImage& image, int part);

} // namespace SettingsLayout
