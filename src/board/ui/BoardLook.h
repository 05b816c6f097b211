#pragma once

#include "settings/core/Options.h"

#include <QtGlobal>

class BoardWindow;

// The display options on the board: the ticket-number labels (visibility,
// numbering, colour), the colours of the fare and clock cells and the look of
// the stop-name sign. Fares shown stay as they are.
namespace BoardLook {

void show(const Options& options, BoardWindow& board, quint32 labelColor);

} // namespace BoardLook
