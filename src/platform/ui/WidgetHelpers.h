#pragma once

#include "platform/ui/Units.h"

#include <QFont>
#include <QString>
#include <QWidget>

class QColor;

// Small helpers the windows built from a design share.
namespace WidgetHelpers {

// The object name of element `index` of the control array `array`:
// "Name[index]".
QString arrayName(const char* array, int index);

// Puts `widget` at a design rectangle given in twips and returns it, so a
// control can be made, placed and kept in one expression.
template <class W> W* placeTwips(W* widget, int left, int top, int width, int height) {
    widget->setGeometry(Units::twipsRect(left, top, width, height));
    return widget;
}

// A design font at a fractional point size, at 96 dpi: the face through
// FaceMap, the size in pixels so that it does not follow the screen's dpi.
QFont designFont(const QString& face, double points, bool bold = false);

// Colours come through palettes, never style sheets: one style sheet makes
// Qt parse and keep a style-sheet style for the whole window.
void setTextColor(QWidget* widget, const QColor& color);

} // namespace WidgetHelpers
