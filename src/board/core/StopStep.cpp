/*
 * Decides which stop a step or jump reaches and which sound goes with it, without changing the
 * state it is given. Each index rule caps StopCount at the table's 301 rows.
 */
#include "board/core/StopStep.h"

namespace StopStep {

std::optional<int16_t> nextIndex(const RunState& state, int direction) {
    const int last = std::min<int>(state.StopCount, FareTable::rowCount) - 1;
    const int index = state.StopIndex + (direction == Forward ? 1 : -1);
    if (direction == Back ? state.StopIndex <= 0 : state.StopIndex >= last)
        return std::nullopt;
    // Catches a StopIndex that was already out of range: with 10 stops and index 15, a step back
    // gives 14, beyond the last index 9.
    if (index < 0 || index > last)
        return std::nullopt;
    return static_cast<int16_t>(index);
}

std::optional<int16_t> indexOfRow(const RunState& state, int row) {
    const int last = std::min<int>(state.StopCount, FareTable::rowCount);
    if (row < 1 || row > last)
        return std::nullopt;
    return static_cast<int16_t>(row - 1);
}

bool isTerminal(const RunState& state, int row) {
    const int last = std::min<int>(state.StopCount, FareTable::rowCount);
    return last >= 2 && row == last;
}

std::optional<QString> soundFor(const FareTable& table, int row, const SoundOptions& options) {
    if (options.always)
        return options.alwaysFile;
    const int16_t flag = table.row(row).fare(options.flagColumn);
    if (flag < 1 || flag > 3)
        return std::nullopt;
    return options.flagFiles[size_t(flag - 1)];
}

} // namespace StopStep
