#pragma once

#include "board/BoardRun.h"

class frmOption;

// What showing a stop reads from the options window at that moment: the
// information digits, the "次は" option, the ticket date and preview, and
// the stop-change sound; plus the late-night box of the control panel.
namespace BoardInputs {

BoardRun::Inputs read(const frmOption& options, bool lateNight);

} // namespace BoardInputs
