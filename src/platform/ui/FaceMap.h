#pragma once

#include <QFont>
#include <QString>

// The program asks for typefaces by the names its designs use ("ＭＳ ゴシック",
// "M_DegitA", ...). This is the one place that maps them to the faces that
// are installed here, so every window and control can keep those names.
namespace FaceMap {

// The installed family for a design face name; an unknown name is returned
// unchanged so that the font system can still try it.
QString family(const QString& designName);

// Pixel height of a font of `points` on the 96-dpi screen the designs assume,
// rounded like the system's own conversion (14 pt gives 19 px).
int pointsToPixels96(int points);

// A font of the mapped family at `points` (96 dpi, whatever the screen).
QFont font(const QString& designName, int points, bool bold = false);

} // namespace FaceMap
