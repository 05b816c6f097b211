#pragma once

#include <QString>
#include <QStringList>

// Text helpers of the announcement reading: the one normal form in which
// texts and dictionary entries are compared, and kana conversions.
namespace SpeechText {

// NFKC (full-width letters and digits, half-width kana), the variant kanji
// of names replaced by their common forms (髙 -> 高, 﨑 -> 崎, 邊 -> 辺), and
// clock times "12:30" written out as "12時30分", decimals "3.5" as
// "3点5", thousands separators dropped ("1,000" as "1000").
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

// The names of the Latin letters as a Japanese announcer says them
// (A エー, J ジェイ, W ダブリュー); empty for any other character.
QString letterName(char32_t c);

// A reading made fit for the Japanese voice, which reads in English what
// it does not know as Japanese ("Japanese letter" for a lone ー or ・,
// "percent", letters spelt the English way): symbols become their
// Japanese words (% パーセント, 〜 カラ), Latin letters (also with accents)
// their Japanese names, a lone small kana or ー its full form or nothing,
// ・ and / a pause. Characters of other scripts are left out and added to
// `unread`, as are kanji, which the reading should never have left.
QString forVoice(const QString& reading, QStringList* unread);

} // namespace SpeechText
