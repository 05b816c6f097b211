#pragma once

#include <QtGlobal>

class DigitCell;
class QWidget;

// The options window's preview of the three digit-cell colours.
namespace PreviewCell {

// A digit cell of size class 0 showing "123" that does not offer its own
// settings on a double-click.
DigitCell* create(QWidget* parent);

// Background, unlit and lit segment colours (0x00BBGGRR).
void setColors(DigitCell* cell, quint32 back, quint32 unlit, quint32 lit);

} // namespace PreviewCell
