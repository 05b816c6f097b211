#pragma once

#include "settings/core/Options.h"

// The options before any settings file: what the options window shows when
// it is made (its design, its lists at their first entries, today as the
// fixed ticket date), and what the board's start-up sets on top of that.
// The program starts from these without making the window.
namespace OptionDefaults {

// The options window's own first state.
Options design();

// The start-up's defaults over the design: the ticket-number labels shown,
// white at OFF and light green at ON1 and ON2.
void applyStartup(Options& options);

} // namespace OptionDefaults
