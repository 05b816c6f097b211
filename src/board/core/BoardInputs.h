#pragma once

#include "board/core/FareDisplay.h"
#include "board/core/StopStep.h"
#include "settings/core/Options.h"

#include <QString>

// Everything a stop's display depends on besides the fare table, read from
// the options and the control panel each time a stop is shown.
struct BoardInputs {
    FareDisplay::Options display;
    int prefixMode = 0; // the "次は" option: 0 none, 1 small は, 2 same size
    int dateChoice = 0; // 0 today, 1 the date of route setting, 2 fixed
    QString fixedDate;  // the options' fixed date, yyyy/mm/dd
    bool previewEnabled = false;
    StopStep::SoundOptions stepSound;
    bool synchronousStepSound = false;
    bool terminalPrefix = false; // 「終点」 before the last stop's name
    // A stop request's chime (empty: none) and whether the voice says
    // 「次、とまります。」 after it.
    QString stopRequestChime;
    bool stopRequestAnnounced = false;

    // What showing a stop takes from the options at that moment: the
    // information digits, the "次は" option, the ticket date and preview, and
    // the stop-change sound; plus the late-night box of the control panel.
    // The stop request's chime is the operator's file, or `ownChime` (the
    // program's) when the option names none.
    static BoardInputs read(const Options& options, bool lateNight,
                            const QString& ownChime = QString());
};
