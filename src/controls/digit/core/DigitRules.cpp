/*
 * Turns a cell's value into the characters it lights, and limits the settings that steer this. The
 * functions keep no state between calls; litText() chains the steps, each taking the previous
 * result. Values stay QVariants through the zero rule and the fill, because both must tell numbers
 * from texts, and become plain text only before the shift and the cut.
 */
#include "controls/digit/core/DigitRules.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace DigitRules {

SizeClass sizeClass(int number) {
    switch (number) {
    case 1:
        return {17, 26, 24};
    case 2:
        return {19, 29, 27};
    case 3:
        return {11, 15, 14};
    default:
        return {13, 20, 18};
    }
}

int saturate16(int value) {
    return std::clamp(value, int(std::numeric_limits<qint16>::min()),
                      int(std::numeric_limits<qint16>::max()));
}

int limitDigitCount(int digitCount) {
    digitCount = saturate16(digitCount);
    return (digitCount <= 0 || digitCount >= 16) ? 4 : digitCount;
}

int limitSizeClass(int number) {
    number = saturate16(number);
    return (number >= 1 && number <= 3) ? number : 0;
}

// Negative rules pass through unchanged; applyZeroRule() then matches no case and leaves the value
// as it is.
int limitZeroRule(int zeroRule) {
    zeroRule = saturate16(zeroRule);
    return zeroRule < 4 ? zeroRule : 0;
}

int limitZeroFill(int zeroFill, int digitCount) {
    return std::min(saturate16(zeroFill), digitCount);
}

// The outer max keeps the result from going negative: with 4 digits a shift of 9 becomes 3, and -2
// becomes 0.
int limitShift(int shift, int digitCount) {
    return std::max(std::min(saturate16(shift), digitCount - 1), 0);
}

QString faceName(int faceStyle) {
    switch (faceStyle) {
    case 1:
        return QStringLiteral("M_DegitB");
    case 2:
        return QStringLiteral("M_DegitC");
    default:
        return QStringLiteral("M_DegitA");
    }
}

// A bool is not in the list, so true is not taken for 1.
bool isNumber(const QVariant& w) {
    switch (w.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

namespace {

bool isText(const QVariant& w) {
    return w.typeId() == QMetaType::QString;
}

bool textReadsAsNumber(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    return pattern.match(text).hasMatch();
}

bool equalsNumber(const QVariant& w, double n) {
    return readsAsNumber(w) && numericValue(w) == n;
}

// The width counts digits only, so a minus sign comes on top of it. A value of -0.3 arrives here
// as negative zero, which is not below 0, and gets no sign.
QString padWithZeros(double rounded, int width) {
    const bool negative = rounded < 0;
    QString digits = QString::number(std::fabs(rounded), 'f', 0);
    if (digits.size() < width)
        digits.prepend(QString(width - digits.size(), QLatin1Char('0')));
    return negative ? QLatin1Char('-') + digits : digits;
}

} // namespace

bool readsAsNumber(const QVariant& w) {
    return isNumber(w) || (isText(w) && textReadsAsNumber(w.toString()));
}

double numericValue(const QVariant& w) {
    if (isText(w))
        return w.toString().trimmed().toDouble();
    return w.toDouble();
}

bool isZero(const QVariant& w) {
    return equalsNumber(w, 0.0);
}

bool isMinusOne(const QVariant& w) {
    return equalsNumber(w, -1.0);
}

bool isEmptyText(const QVariant& w) {
    return isText(w) && w.toString().isEmpty();
}

QString plainText(const QVariant& w) {
    switch (w.typeId()) {
    case QMetaType::Float:
    case QMetaType::Double: {
        const double d = w.toDouble();
        // Whole values below 1e15 are written out in full; the general format below could turn
        // 1e14 into "1e+14".
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(d, 'f', 0);
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::Char:
    case QMetaType::SChar:
        return QString::number(w.toInt());
    case QMetaType::UChar:
        return QString::number(w.toUInt());
    default:
        return w.toString();
    }
}

QVariant applyZeroRule(const QVariant& w, int zeroRule) {
    const QVariant empty = QString();
    const QVariant zero = qint16(0);
    switch (zeroRule) {
    case 0:
        return (isZero(w) || isEmptyText(w)) ? empty : w;
    case 1:
        return (isZero(w) || isEmptyText(w)) ? zero : w;
    case 2:
        if (isMinusOne(w))
            return zero;
        // An empty text is not zero, so it is returned as it is and stays blank.
        return isZero(w) ? empty : w;
    case 3:
        return (isMinusOne(w) || isZero(w) || isEmptyText(w)) ? zero : w;
    default:
        return w;
    }
}

// A negative fill width is never produced by the program's own callers; it
// is treated like 0 (no fill) rather than as a pattern of negative length.
QVariant applyZeroFill(const QVariant& w, int zeroFill) {
    // The blank left by the zero rule does not read as a number, so it is not padded to "000".
    if (zeroFill <= 0 || !readsAsNumber(w))
        return w;
    const double n = numericValue(w);
    // A text such as "1e999" matches the pattern but overflows to infinity, which has no digits to
    // pad.
    if (!std::isfinite(n))
        return w;
    return padWithZeros(std::round(n), zeroFill);
}

QString applyShift(const QString& text, int shift) {
    if (shift < 1)
        return text;
    // The text is right-aligned, so each trailing space moves it one position to the left.
    return text + QString(shift, QLatin1Char(' '));
}

QString cutToDigitCount(const QString& text, int digitCount) {
    // right() returns the whole text for a negative count, so that case is caught here.
    if (digitCount <= 0)
        return QString();
    return text.right(digitCount);
}

QString litText(const QVariant& value, const Rules& rules) {
    // The zero rule comes before the fill: under rule 1 a filled "000" would read as zero and
    // shrink back to "0". The cut comes last because the shift lengthens the text: with 4 digits
    // and a shift of 1, 1234 becomes "1234 " and lights "234 ".
    QVariant w = applyZeroRule(value, rules.zeroRule);
    w = applyZeroFill(w, rules.zeroFill);
    return cutToDigitCount(applyShift(plainText(w), rules.shift), rules.digitCount);
}

} // namespace DigitRules
