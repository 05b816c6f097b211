#pragma once

#include <QtGlobal>

// Where a window's top-left corner was, in twips, as the settings file keeps it.
struct WindowPlace {
    qint32 left = 0;
    qint32 top = 0;
};
