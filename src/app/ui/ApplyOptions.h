#pragma once

#include "settings/core/Options.h"

class BoardWindow;
class ControlPanel;

// Pushes the display options onto the board (see BoardLook), the labels in
// the colour of the panel's current backlight, and then runs the current
// backlight once more. Fares shown stay as they are.
namespace ApplyOptions {

void apply(const Options& options, BoardWindow& board, ControlPanel& panel);

} // namespace ApplyOptions
