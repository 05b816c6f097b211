#pragma once

#include "settings/core/SettingsImage.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The settings file's bytes: eleven parts written back to back, little-endian,
// no padding, then the blocks added since (part 12: English). A file whose
// texts are all empty is 488 bytes up to the blocks; a file that ends there
// was written before them and reads with their fields at their defaults.
namespace SettingsLayout {

constexpr int emptyFileBytes = 488;
// The eleven parts and the appended blocks.
constexpr int partCount = 12;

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
