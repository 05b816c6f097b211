// Planted for the layering test: never compiled. rule controls-to-board

#include "board/core/FareTable.h"
