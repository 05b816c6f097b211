#pragma once

#include <QString>
#include <QStringView>

// How a Japanese announcer reads a number written in digits, in katakana:
// "230" -> "ニヒャクサンジュー", "3000" -> "サンゼン". The speech voice
// would otherwise read a digit string digit by digit, or not at all.
namespace JapaneseNumber {

// `digits` holds ASCII digits only. Up to sixteen digits are read as one
// number; a longer run, or one with a leading zero (a telephone or bus
// stop code), is read digit by digit.
QString reading(const QString& digits);

// The number read together with the counter word after it, where the
// sound of either changes: 1分 イップン, 30分 サンジュップン, 4時 ヨジ, 4円
// ヨエン, 1丁目 イッチョーメ, 3本 サンボン, 1人 ヒトリ, 10% ジュッパーセント.
// Empty when `counter` has no such changes (番, 号, 番線 read plainly).
QString withCounter(const QString& digits, const QString& counter);

// The digits of a number written in kanji numerals: 二十三 "23", 三千五百
// "3500", 一万 "10000", 二〇二五 "2025" (read digit by digit, as written).
// Empty when `kanji` is not such a number.
QString kanjiDigits(QStringView kanji);

// A kanji that writes a number or part of one (〇, 一 … 九, 十, 百, 千, 万,
// 億, 兆).
bool isKanjiNumeral(QChar c);
// An ASCII digit or a kanji numeral.
bool isNumeral(QChar c);

// The length of the counter word (時, 分, 円, 番, 番線, 丁目, %, …) that
// begins at `position` of `text`; 0 when none does.
qsizetype counterLength(QStringView text, qsizetype position);

} // namespace JapaneseNumber
