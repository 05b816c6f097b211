/*
 * Works out the values for the fare cells and the ticket's date and time texts from its arguments
 * alone. cellWrites takes one table row, sends its fares through lateNightFare when the late-night
 * option is set, and appends the information digits last. Its result must be applied in order.
 */
#include "board/core/FareDisplay.h"

#include "board/core/FareTableError.h"

#include <algorithm>
#include <limits>

namespace FareDisplay {

int16_t lateNightFare(int16_t fare, Overflow overflow) {
    // Doubling would turn the marker into -2.
    if (fare == -1)
        return fare;
    // Held as int so the range can be tested: 20000 gives 40000, which Saturate stores as 32767.
    const int doubled = 2 * int(fare);
    constexpr int low = std::numeric_limits<int16_t>::min();
    constexpr int high = std::numeric_limits<int16_t>::max();
    if (doubled < low || doubled > high) {
        if (overflow == Overflow::Raise)
            throw FareTableError(FareTableError::Kind::Overflow);
        return static_cast<int16_t>(std::clamp(doubled, low, high));
    }
    return static_cast<int16_t>(doubled);
}

std::vector<CellWrite> cellWrites(const FareTable& table, int row, const RunState& state,
                                  const Options& options, Overflow overflow) {
    const FareRecord& record = table.row(row);
    std::vector<CellWrite> writes;
    // Cells before state.Section get no fare: Section 38 writes cells 38, 39 and 40, and anything
    // above 40 writes none.
    for (int cell = state.Section; cell <= 40; ++cell) {
        const int16_t fare = record.fare(cell);
        writes.push_back({cell, int(options.lateNight ? lateNightFare(fare, overflow) : fare)});
    }
    if (options.rowNumber.shown)
        writes.push_back({options.rowNumber.cell, options.rowFromZero ? row - 1 : row});
    if (options.ticketNumber.shown)
        writes.push_back({options.ticketNumber.cell, int(record.TicketNumber)});
    if (options.routeNumber.shown)
        writes.push_back({options.routeNumber.cell, state.RouteText});
    // This digit shows the stored value, not doubled even at late night.
    if (options.dataColumn.shown)
        writes.push_back({options.dataColumn.cell, int(record.fare(options.dataColumnIndex))});
    return writes;
}

QString ticketDateText(int choice, const QDate& today, const QString& ticketDate,
                       const QString& fixedDate) {
    if (choice == 0)
        return today.toString(QStringLiteral("MM-dd-yyyy"));
    if (choice == 1)
        return ticketDate;
    return fixedDate;
}

QString ticketTimeText(const QTime& now) {
    return now.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace FareDisplay
