#pragma once

#include <QString>

class QWidget;

// The design of the options window: every control with its name, caption,
// items and first state, arranged in the page selector, the six pages and
// the "OK" button. Behaviour is wired by the window itself, which finds the
// controls by these names ("Check3[0]" for element 0 of the array Check3).
namespace OptionDesign {

// Builds the controls into `window` and gives it its layout.
void build(QWidget* window);

} // namespace OptionDesign
