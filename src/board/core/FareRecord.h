#pragma once

#include <QString>
#include <array>
#include <cstdint>

// One stop of a route: its name, the numbered-ticket number issued there and
// 150 data columns, of which columns 1..40 are the fares of cells 1..40.
struct FareRecord {
    static constexpr int columnCount = 150;

    QString StopName;
    int16_t TicketNumber = 0;
    std::array<int16_t, columnCount> Fares{}; // Fares(k) is Fares[k - 1]

    // Column k of 1..150, as the options number their data-column choices.
    int16_t fare(int k) const { return Fares.at(static_cast<size_t>(k - 1)); }
    int16_t& fare(int k) { return Fares.at(static_cast<size_t>(k - 1)); }

    bool operator==(const FareRecord&) const = default;
};
