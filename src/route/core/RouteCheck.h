#pragma once

#include "board/core/FareRecord.h"
#include "board/core/FareTable.h"

#include <QString>
#include <vector>

// The checks that tell whether the board would take a route, shared by the
// editor (which marks each problem where it is) and hy3tool (which refuses
// to write a file the board would refuse).
namespace RouteCheck {

constexpr int maxStops = FareTable::rowCount;
// The most CP932 bytes a stop record's 16-bit length field counts.
constexpr int maxNameBytes = 0xFFFF;

struct Problem {
    int stop = 0; // 1-based stop the problem is in; 0 for the route as a whole
    QString message;
};

// Why a stop name cannot go in a fare file (empty when it can): a character
// CP932 cannot hold, or more bytes than a record's length field counts.
QString stopNameProblem(const QString& name);

// Where the stop-name sign stops showing a name it cannot show whole (empty
// when it shows all of it). Not a fault: the file keeps the whole name.
QString stopNameNote(const QString& name);

// Why a number cannot be stored in a fare or ticket column (empty when it
// can): the file holds signed 16-bit values.
QString valueProblem(qlonglong value);

// Every problem of the stops: each name, then the count (none, or more than
// the board's 301 rows), a file larger than the board reads, and, when the
// file can be formed, what the board says when the route is set at
// `section`.
std::vector<Problem> stops(const std::vector<FareRecord>& records, int16_t section = 1);

// Every name the sign cuts, with where it stops (stopNameNote).
std::vector<Problem> notes(const std::vector<FareRecord>& records);

} // namespace RouteCheck
