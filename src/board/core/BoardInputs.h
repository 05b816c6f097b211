#pragma once

#include "board/ui/BoardRun.h"
#include "settings/core/Options.h"

// What showing a stop takes from the options at that moment: the
// information digits, the "次は" option, the ticket date and preview, and
// the stop-change sound; plus the late-night box of the control panel.
namespace BoardInputs {

BoardRun::Inputs read(const Options& options, bool lateNight);

} // namespace BoardInputs
