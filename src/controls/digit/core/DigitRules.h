#pragma once

#include <QString>
#include <QVariant>

// The display rules of a digit cell as plain functions, so that the limits of
// its setters and the text a cell lights can be checked without a window.
//
// A cell shows `digitCount` positions. Before drawing, a working copy of its
// value goes through the zero rule, the zero fill, the shift and a cut to the
// last `digitCount` characters; the result is the text that is lit,
// right-aligned, over unlit "8"s. The stored value is never changed by these
// rules.
namespace DigitRules {

// Cell geometry of one size class, in pixels at 96 dpi.
struct SizeClass {
    int widthPerDigit;
    int height;
    int fontPoints; // nominal size of the digit face
};

// Any size class number other than 1, 2 or 3 is class 0.
SizeClass sizeClass(int number);

// Setter limits. All properties are 16-bit: inputs beyond that range are
// first saturated to it, then limited as each setter does.
int limitDigitCount(int digitCount);             // 1..15, else 4
int limitSizeClass(int number);                  // 1, 2, 3, else 0
int limitZeroRule(int zeroRule);                 // below 4, else 0
int limitZeroFill(int zeroFill, int digitCount); // at most digitCount (negatives stay)
int limitShift(int shift, int digitCount);       // 0 .. digitCount - 1
int saturate16(int value);

// The design face name of a face style: 1 "M_DegitB", 2 "M_DegitC",
// anything else "M_DegitA".
QString faceName(int faceStyle);

// How the rules classify a working value. A text "reads as a number" when,
// apart from surrounding blanks, it is a decimal number with an optional
// sign, fraction and exponent ("12", " -3 ", "1.5e2"); "" and "AB" do not.
bool isNumber(const QVariant& w);
bool readsAsNumber(const QVariant& w);  // a number, or a text that reads as one
double numericValue(const QVariant& w); // only meaningful when readsAsNumber
bool isZero(const QVariant& w);
bool isMinusOne(const QVariant& w);
bool isEmptyText(const QVariant& w);

// A value as plain decimal text: integers without a fraction, other numbers
// in their shortest exact form, texts as they are.
QString plainText(const QVariant& w);

// One step each of the pipeline, on a working copy.
QVariant applyZeroRule(const QVariant& w, int zeroRule);
QVariant applyZeroFill(const QVariant& w, int zeroFill);
QString applyShift(const QString& text, int shift);
QString cutToDigitCount(const QString& text, int digitCount);

struct Rules {
    int digitCount = 4;
    int zeroRule = 0;
    int zeroFill = 0;
    int shift = 0;
};

// The whole pipeline: the text that is lit, at most `digitCount` characters,
// right-aligned; a space is a position left unlit.
QString litText(const QVariant& value, const Rules& rules);

} // namespace DigitRules
