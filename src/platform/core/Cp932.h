#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// Conversion between Unicode text and code page 932 (Windows Shift JIS), the
// encoding of every text the program reads from or writes to its files.
// CP932 is not plain SHIFT_JIS: 0x8160 is U+FF5E in CP932, so the converter
// is always asked for "CP932" by name.
namespace Cp932 {

// The bytes of `text`, or nothing when a character has no CP932 form; then
// `error` (if given) says which character, in Japanese.
std::optional<QByteArray> encode(const QString& text, QString* error = nullptr);

// The bytes of `text` with every character CP932 cannot hold written as '?',
// the way the system's own ANSI conversion does.
QByteArray encodeLossy(const QString& text);

// The text of CP932 bytes. A lead byte followed by a trail byte (0x40-0xFC)
// is one character, U+FFFD when CP932 assigns none to the pair; a lead byte
// without a trail byte, and any other unassigned byte, becomes U+FFFD alone.
QString decode(QByteArrayView bytes);

// The same into `out`, reusing its buffer when it is large enough: loading a
// route decodes hundreds of names in a row.
void decodeInto(QByteArrayView bytes, QString& out);

// True when `byte` starts a two-byte character (0x81-0x9F, 0xE0-0xFC).
constexpr bool isLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

} // namespace Cp932
