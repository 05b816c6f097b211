#pragma once

#include "settings/core/Options.h"

#include <QtGlobal>

class BoardWindow;

// The display options on the board: the ticket-number labels (visibility,
// numbering, colour), the colours of the fare and clock cells, the look of
// the stop-name sign and the chroma key around the board (which may dim or
// hide the unlit segments). Fares shown stay as they are.
namespace BoardLook {

void show(const Options& options, BoardWindow& board, quint32 labelColor);

// The colour `share` (0..1) of the way from `from` to `to` (0x00BBGGRR).
quint32 mixed(quint32 from, quint32 to, double share);

} // namespace BoardLook
