#pragma once

#include <QString>
#include <cstdint>

// Byte-wise text helpers of the resource library: lengths and cuts counted in
// CP932 bytes, where a full-width character takes two.

namespace ByteText {

// Number of bytes of `text` in CP932 (a character CP932 lacks counts as one,
// like the '?' it would become).
int32_t byteLength(const QString& text);

// `count` bytes of `text` in CP932 from the 1-based byte `start`, converted
// back to text; fewer bytes, or the empty text, past the end. A start below 1
// counts from the first byte; a count of 0 or less gives the empty text.
//
// Character boundaries are found by scanning forward from the first byte, so
// the trail byte of a two-byte character is never mistaken for a character of
// its own (the trail of 表 is 0x5C). When the cut splits a two-byte
// character, the half that falls inside the cut is dropped: a cut of one
// byte from the middle of "駅" gives "", and bytes 1..2 of "A駅" give "A".
QString byteMid(const QString& text, int32_t start, int32_t count);

} // namespace ByteText
