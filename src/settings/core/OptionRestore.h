#pragma once

#include "settings/core/Options.h"
#include "settings/core/SettingsImage.h"

#include <functional>
#include <optional>

// Restores saved options into the options model the way the options window
// takes them when each control is written in turn: in file order, a
// selected option button clearing the other buttons of its group, a cleared
// one clearing only itself, colours cut to 24 bits, a list index its list
// does not have refused. No window is needed; a window shown later shows
// the result.
namespace OptionRestore {

struct Hooks {
    // Re-applies the control panel's backlight, so the panel picture follows
    // the picture settings just restored (run right after them).
    std::function<void()> reapplyBacklight;
    // Loads the ticket plug-in the options name, silently (run last).
    std::function<void()> loadPlugin;
};

// Throws SettingsError at the first value a control would not take (or at
// `invalidCheck`); what was restored before it stays in `model`.
void restore(Options& model, const Options& stored, const Hooks& hooks,
             std::optional<SettingsImage::InvalidCheck> invalidCheck = {});

// Writes one stored field into `model` as its control would take it.
void restoreField(Options& model, const OptionFields::Field& field, const Options& stored);

} // namespace OptionRestore
