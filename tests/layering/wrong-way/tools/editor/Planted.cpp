// Planted for the layering test: never compiled. rule tools-to-panel

#include "panel/core/KeypadEntry.h"
