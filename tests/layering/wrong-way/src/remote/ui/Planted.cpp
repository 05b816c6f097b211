// Planted for the layering test: never compiled. rule remote-to-app

#include "app/ui/AppWindows.h"
