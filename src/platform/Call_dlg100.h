#pragma once

#include <QtGlobal>

class QWidget;

// The per-cell settings dialog of a digit cell: shows the cell's digit count
// and lets the user choose the zero rule (0..3), the shift (0 .. digitCount
// - 1) and the zero fill (0 .. digitCount). Modal over `owner`.
//
// Returns 1 when the user confirmed with OK, 0 when the dialog was
// cancelled. The three values are written back in both cases: the chosen
// ones on OK, the values passed in (unchanged) on cancel.
int Call_dlg100(QWidget* owner, qint16 digitCount, qint16& zeroMode, qint16& shift,
                qint16& fillZero);
