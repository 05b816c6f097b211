// Planted for the layering test: never compiled. rule sound-to-panel

#include "panel/ui/ControlPanel.h"
