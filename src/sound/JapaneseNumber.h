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

} // namespace JapaneseNumber
