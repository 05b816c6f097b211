#pragma once

#include "board/FareRecord.h"
#include "board/FareTable.h"

#include <QString>
#include <vector>

// The checks that tell whether the board would take a route, shared by the
// editor (which marks each problem where it is) and hy3tool (which refuses
// to write a file the board would refuse).
namespace RouteCheck {

constexpr int maxStops = FareTable::rowCount;

// The longest name the stop-name sign lays out: its scrolling strip is one
// 54-px cell per full-width character plus two for "次は", and is kept
// within 32767 px, the widest image the sign's painter addresses safely
// (about 600 characters, minutes of scrolling per pass).
constexpr int maxStripPixels = 32767;
constexpr int maxNameUnits = maxStripPixels / 54 - 2;

struct Problem {
    int stop = 0; // 1-based stop the problem is in; 0 for the route as a whole
    QString message;
};

// Why a stop name cannot go on the board (empty when it can): a character
// CP932 cannot hold, or a name longer than the sign lays out.
QString stopNameProblem(const QString& name);

// Why a number cannot be stored in a fare or ticket column (empty when it
// can): the file holds signed 16-bit values.
QString valueProblem(qlonglong value);

// Every problem of the stops: each name, then the count (none, or more than
// the board's 301 rows) and, when the file can be formed, what the board
// says when the route is set at `section`.
std::vector<Problem> stops(const std::vector<FareRecord>& records, int16_t section = 1);

} // namespace RouteCheck
