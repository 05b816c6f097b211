#pragma once

#include "platform/core/CustomColors.h"
#include "settings/core/PanelState.h"
#include "settings/core/OptionFields.h"
#include "settings/core/Options.h"

#include <QtGlobal>
#include <array>
#include <optional>

// What the settings file holds, as it travels between the file and the
// windows: the options, the control panel's state, the board's place, the
// colour dialog's custom colours and the display rules of the forty cells.
struct SettingsImage {
    static constexpr int cellCount = 40;

    // The board's top-left corner, in twips.
    struct FormInfo {
        qint32 left = 0;
        qint32 top = 0;
    };

    // The display rules of one fare cell.
    struct DegitFormat {
        qint16 Shift = 0;
        qint16 ZeroMode = 0;
        qint16 FillZero = 0;
    };

    // A check box stored as neither 0 nor 1: restoring stops at it.
    struct InvalidCheck {
        const OptionFields::Field* field = nullptr;
        int value = 0;
    };

    Options options;
    CtrlDataInfo panel;
    FormInfo board;
    CustomColors customColors{};
    std::array<DegitFormat, cellCount> cells{}; // Degit(1) is cells[0]
    std::optional<InvalidCheck> invalidCheck;
};
