#pragma once

#include "settings/core/Options.h"

#include <QtGlobal>

// The three backlight modes (0 OFF, 1 ON1, 2 ON2): a panel picture behind
// the fare board and a colour of its ticket-number labels, both chosen on
// the options page "パネルと整理券番号表示".
namespace Backlight {

// A mode index as the backlight handler takes it: anything above 1 is ON2.
int mode(int index);

// The label colour of the mode.
quint32 labelColor(int index, const Options::TicketNumbers& labels);

} // namespace Backlight
