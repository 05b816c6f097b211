#pragma once

#include <QString>
#include <cstdint>

// Which route is set, where its run started and which stop is current.
// Every run starts without a route; nothing of this is saved.
struct RunState {
    QString RouteText;     // the route number exactly as entered
    int16_t Section = 0;   // 1-based starting row, 1..300 after route setting
    int16_t StopCount = 0; // records in the fare table that is loaded
    int16_t StopIndex = 0; // 0-based current stop; the row is StopIndex + 1

    int currentRow() const { return StopIndex + 1; }
};
