#pragma once

#include <QString>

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
// ヨエン, 1丁目 イッチョーメ, 3本 サンボン, 1人 ヒトリ. Empty when
// `counter` has no such changes (番, 号, 番線 read plainly).
QString withCounter(const QString& digits, const QString& counter);

} // namespace JapaneseNumber
