#pragma once

#include "settings/SettingsRecords.h"

#include <functional>

class frmOption;

// Copies between the options window's controls and the settings records.
namespace OptionInfoCopy {

// Reads every option control into a record; changes nothing.
OptionInfo GetOptionInfo(const frmOption& options);

struct Hooks {
    // Re-applies the backlight of the control panel, so the panel picture
    // follows the picture settings just restored.
    std::function<void()> reapplyBacklight;
    // Loads the ticket plug-in named by txtSeiriPlgDir, silently.
    std::function<void()> setPlgin;
};

// Writes the record back into the controls in the order that lets each
// control's own handler run as if the operator had changed it. Throws
// SettingsError at the first value a control does not take; what was
// written before stays.
void SetOptionInfo(frmOption& options, const OptionInfo& info, const Hooks& hooks);

} // namespace OptionInfoCopy
