#pragma once

#include <QString>

// Readings of single kanji from KANJIDIC (Debian's `kanjidic` package),
// for a kanji the word dictionary does not know. Names are what such a
// kanji is mostly found in, so a Japanese (kun) reading comes first, a
// Chinese (on) reading when there is none.
namespace KanjiReadings {

constexpr const char* defaultFile = "/usr/share/edict/kanjidic";

// The katakana reading of `kanji`; empty when the table has none or could
// not be read. The table is read once, at the first call.
QString reading(char32_t kanji);

// Whether the table could be read (false without the package).
bool available();

} // namespace KanjiReadings
