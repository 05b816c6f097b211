#pragma once

#include "settings/core/Options.h"

class Form1;
class frmCtl;

// Pushes the display options onto the board: the ticket-number labels
// (visibility, numbering, colour of the current backlight), the colours of
// the fare and clock cells, the look of the stop-name sign, and then the
// current backlight once more. Fares shown stay as they are.
namespace ApplyOptions {

void SetProp(const Options& options, Form1& board, frmCtl& panel);

// The same look without a control panel beside the board (the route
// editor's preview): the labels in `labelColor`, the backlight left alone.
void showLook(const Options& options, Form1& board, quint32 labelColor);

} // namespace ApplyOptions
