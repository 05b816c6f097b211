#pragma once

#include "support/SevenSegmentReader.h"

#include <QImage>

class M_Degit;

// What a person sees of a cell: its face rendered into an image of the given
// device pixel ratio, and the colours to judge it by.
namespace CellImage {

QImage render(M_Degit& cell, qreal ratio = 1.0);
SevenSegmentReader::Colors colors(const M_Degit& cell);
// The positions as read back from the rendered face.
QString read(M_Degit& cell, qreal ratio = 1.0);

} // namespace CellImage
