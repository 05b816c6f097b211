#pragma once

#include <QtGlobal>
#include <array>

// The display rules of one fare cell, in the order the settings file keeps them.
struct DigitFormat {
    qint16 Shift = 0;
    qint16 ZeroMode = 0;
    qint16 FillZero = 0;
};

// The rules of the forty fare cells: cell n is [n - 1].
using CellFormats = std::array<DigitFormat, 40>;
