#pragma once

#include "platform/core/CustomColors.h"
#include "settings/core/CellFormats.h"
#include "settings/core/OptionFields.h"
#include "settings/core/Options.h"
#include "settings/core/PanelState.h"
#include "settings/core/WindowPlace.h"

#include <QtGlobal>
#include <array>
#include <optional>

// What the settings file holds, as it travels between the file and the
// windows: the options, the control panel's state, the board's place, the
// colour dialog's custom colours and the display rules of the forty cells.
struct SettingsImage {
    static constexpr int cellCount = 40;

    using WindowPlace = ::WindowPlace;
    using DigitFormat = ::DigitFormat;

    // A check box stored as neither 0 nor 1: restoring stops at it.
    struct InvalidCheck {
        const OptionFields::Field* field = nullptr;
        int value = 0;
    };

    Options options;
    PanelState panel;
    WindowPlace board; // the board's top-left corner
    CustomColors customColors{};
    CellFormats cells{}; // cell(1) is cells[0]
    std::optional<InvalidCheck> invalidCheck;
};
