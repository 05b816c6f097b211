#pragma once

#include "board/core/FareRecord.h"

#include <QString>
#include <optional>
#include <vector>

// Fills a route's fare triangle from a rule, the way route-bus fares are
// set: a flat fare (均一運賃), or a base fare for the first zone and an
// increment per zone (対キロ区間制), the zone being a zone number or a
// distance per stop.
//
// The row of stop s gets, in cell k for every ticket k issued at or before
// s, base + step × (zone(s) − zone(k)) rounded to 10 yen (half up), and 0 in
// the cells after s; the ticket issued at stop s is s. Only the forty fare
// cells are written: columns 41..150 hold other data and are left alone.
namespace FareMaker {

constexpr int fareCells = 40;

struct Rule {
    bool flat = false;
    int flatFare = 0;
    int base = 0;
    int step = 0;
    // Zone number or distance of each stop in travelling order; empty: stop
    // s is in zone s.
    std::vector<double> zones;
};

// The fares of cell k (index k − 1) of each stop, or nothing with the reason
// in Japanese: a negative fare or increment, a zone list of the wrong length
// or going back, a stop count outside 1..301, or a fare beyond 16 bits.
std::optional<std::vector<std::vector<int16_t>>> fares(const Rule& rule, int stopCount,
                                                       QString* error);

// `records` with the rule's fares and ticket numbers; false (records
// untouched) when the rule is refused.
bool apply(const Rule& rule, std::vector<FareRecord>& records, QString* error);

// A fare rounded to 10 yen, half up.
long long roundFare(double yen);

// Zone numbers or distances as written on a command line or in a box:
// "1,1,2,3" or "0 1.2 2.5"; nothing when an entry is not a number.
std::optional<std::vector<double>> parseZones(const QString& text);

} // namespace FareMaker
