#pragma once

#include <QtGlobal>

class QWidget;

// The options window's preview of the three digit-cell colours. The cell is
// made and coloured only here, so the window does not depend on which digit
// control provides it.
namespace PreviewCell {

// A preview cell of size class 0 showing "123", not offering its own settings.
QWidget* create(QWidget* parent);

// Background, unlit and lit segment colours (0x00BBGGRR).
void setColors(QWidget* cell, quint32 back, quint32 baseFore, quint32 degitFore);

} // namespace PreviewCell
