#pragma once

#include <QtGlobal>

// The control panel's state that the settings file carries from one run to
// the next.
struct PanelState {
    qint16 EntryMode = 0;   // the entry frame last sent back (0 or 1)
    qint32 speed = 1;       // scrollBar(0), scroll speed
    qint32 scrollWait = 0;  // scrollBar(1), pause before scrolling
    bool lateNight = false; // lateNightBox, "深夜料金"
    bool preview = false;   // Check4, the ticket preview opened
    qint32 left = 0;        // twips
    qint32 top = 0;
};
