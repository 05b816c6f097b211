#pragma once

#include "board/core/FareTable.h"
#include "board/core/RunState.h"

#include <QString>
#include <array>
#include <optional>

// The rules of one step through the stops, without any window.
namespace StopStep {

enum Direction { Back = 0, Forward = 1 };

// The stop index after a step, or nothing when the step is refused (at the
// first stop going back, at the last going forward). The result always
// addresses a row of the table, whatever the stop count says.
std::optional<int16_t> nextIndex(const RunState& state, int direction);

// The stop index of row `row` (1-based, as the board and the remote number
// the stops) for a jump straight to it, or nothing when the row is not a
// stop of the route that is set (outside 1..StopCount, or beyond the table).
std::optional<int16_t> indexOfRow(const RunState& state, int row);

// Whether `row` is the route's terminal stop: the last row a step can reach,
// when the route has more than one stop (the first stop is where a bus
// starts, never where it ends).
bool isTerminal(const RunState& state, int row);

// The sound options of a step.
struct SoundOptions {
    bool always = true;               // "always play" rather than by a data column
    QString alwaysFile;               // the sound for "always"
    int flagColumn = 1;               // Fares(k) of the stop arrived at, 1..150
    std::array<QString, 3> flagFiles; // sounds for flags 1, 2, 3
};

// The sound file for arriving at `row`, or nothing when the flag selects no
// sound.
std::optional<QString> soundFor(const FareTable& table, int row, const SoundOptions& options);

} // namespace StopStep
