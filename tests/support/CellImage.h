#pragma once

#include "support/SevenSegmentReader.h"

#include <QImage>

class DigitCell;

// What a person sees of a cell: its face rendered into an image of the given
// device pixel ratio, and the colours to judge it by.
namespace CellImage {

QImage render(DigitCell& cell, qreal ratio = 1.0);
SevenSegmentReader::Colors colors(const DigitCell& cell);
// The positions as read back from the rendered face.
QString read(DigitCell& cell, qreal ratio = 1.0);

} // namespace CellImage
