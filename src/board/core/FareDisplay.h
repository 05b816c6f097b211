#pragma once

#include "board/core/FareTable.h"
#include "board/core/RunState.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <vector>

// What putting a stop on the board writes, worked out without any window:
// the fares (doubled at late night), then the information digits, each a
// later write overwriting an earlier one in the same cell.
namespace FareDisplay {

// One information digit: whether it is shown and in which cell (1..40).
struct InfoCell {
    bool shown = false;
    int cell = 1;
};

// The options the fare cells depend on, read from their controls when a
// stop is shown.
struct Options {
    bool lateNight = false;
    InfoCell rowNumber;
    bool rowFromZero = false;
    InfoCell ticketNumber;
    InfoCell routeNumber;
    InfoCell dataColumn;
    int dataColumnIndex = 1; // Fares(k), 1..150
};

struct CellWrite {
    int cell;
    QVariant value; // a number, or a text (the route number keeps its zeros)
};

// What a doubled fare that leaves 16 bits does: route setting reports it as
// an error; stepping must go on, so the cell shows the nearest 16-bit value.
enum class Overflow { Raise, Saturate };

// The cell writes for `row` in the order they are made. Throws
// FareTableError for a row outside 1..301, and for an overflow with Raise.
std::vector<CellWrite> cellWrites(const FareTable& table, int row, const RunState& state,
                                  const Options& options, Overflow overflow);

// A fare as shown at late night: doubled in 16 bits, the -1 marker never.
int16_t lateNightFare(int16_t fare, Overflow overflow);

// The three date choices for the ticket: 0 today as mm-dd-yyyy, 1 the date
// kept at route setting, otherwise the fixed date of the options.
QString ticketDateText(int choice, const QDate& today, const QString& ticketDate,
                       const QString& fixedDate);

// The time printed on the ticket, hh:mm:ss.
QString ticketTimeText(const QTime& now);

} // namespace FareDisplay
