#pragma once

#include <QString>
#include <QVariant>

// The display rules of a digit cell as plain functions, so that the limits of
// its setters and the text a cell lights can be checked without a window.
//
// A cell shows `Keta` digit positions. Before drawing, a working copy of its
// value goes through the zero rule (`ZeroMode`), the zero fill (`FillZero`),
// the shift (`Shift`) and a cut to the last `Keta` characters; the result is
// the text that is lit, right-aligned, over unlit "8"s. The stored value is
// never changed by these rules.
namespace DigitRules {

// Cell geometry of one size class (`DegitSize`), in pixels at 96 dpi.
struct SizeClass {
    int widthPerDigit;
    int height;
    int fontPoints; // nominal size of the digit face
};

// The size class of a `DegitSize`; any value other than 1, 2 or 3 is class 0.
SizeClass sizeClass(int degitSize);

// Setter limits. All properties are 16-bit: inputs beyond that range are
// first saturated to it, then limited as each setter does.
int limitKeta(int keta);                   // 1..15, else 4
int limitDegitSize(int degitSize);         // 1, 2, 3, else 0
int limitZeroMode(int zeroMode);           // below 4, else 0
int limitFillZero(int fillZero, int keta); // at most keta (negatives stay)
int limitShift(int shift, int keta);       // 0 .. keta - 1
int saturate16(int value);

// The design face name of a `DegitStyle`: 1 "M_DegitB", 2 "M_DegitC",
// anything else "M_DegitA".
QString faceName(int degitStyle);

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
QVariant applyZeroRule(const QVariant& w, int zeroMode);
QVariant applyZeroFill(const QVariant& w, int fillZero);
QString applyShift(const QString& text, int shift);
QString cutToKeta(const QString& text, int keta);

struct Rules {
    int keta = 4;
    int zeroMode = 0;
    int fillZero = 0;
    int shift = 0;
};

// The whole pipeline: the text that is lit, at most `keta` characters,
// right-aligned; a space is a position left unlit.
QString litText(const QVariant& value, const Rules& rules);

} // namespace DigitRules
