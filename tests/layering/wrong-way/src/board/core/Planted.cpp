// Planted for the layering test: never compiled. rule core-to-ui

#include "board/ui/BoardWindow.h"
