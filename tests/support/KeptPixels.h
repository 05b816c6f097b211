#pragma once

#include <QImage>

// Compares a drawing with a transparent outside (a screenshot of the
// rounded board) to what a screen shows.
namespace KeptPixels {

// How many opaque pixels of `drawn` differ from the same pixel of
// `shown`; -1 when the sizes differ or `drawn` is empty.
int differing(const QImage& drawn, const QImage& shown);

} // namespace KeptPixels
