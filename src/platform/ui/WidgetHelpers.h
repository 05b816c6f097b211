#pragma once

#include <QString>

// Small helpers the windows built from a design share.
namespace WidgetHelpers {

// The object name of element `index` of the control array `array`:
// "Name[index]".
QString arrayName(const char* array, int index);

} // namespace WidgetHelpers
