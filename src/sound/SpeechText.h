#pragma once

#include <QString>

// Text helpers of the announcement reading: the one normal form in which
// texts and dictionary entries are compared, and kana conversions.
namespace SpeechText {

// NFKC (full-width letters and digits, half-width kana), the variant kanji
// of names replaced by their common forms (髙 -> 高, 﨑 -> 崎, 邊 -> 辺), and
// clock times "12:30" written out as "12時30分".
QString normalized(const QString& text);

// Only the variant-kanji replacement of normalized().
QString withCommonKanji(const QString& text);

// Hiragana turned into katakana; everything else as it is.
QString toKatakana(const QString& text);

// True when `text` is a reading the voice can take as written: hiragana,
// katakana, the long-vowel mark, the middle dot, and blanks or 、 as pauses.
bool isKanaReading(const QString& text);

// A CJK ideograph or the repetition mark 々.
bool isKanji(char32_t c);

} // namespace SpeechText
