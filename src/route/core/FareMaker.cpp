/*
 * Computes a table of fares from a flat or zone-based rule and copies it into fare records.
 * fares() checks the rule and builds the whole table before apply() touches a record, so a refused
 * rule leaves the records as they were. Amounts stay floating-point until they are rounded to 10
 * yen, and become 16-bit cells after their range is checked.
 */
#include "route/core/FareMaker.h"

#include "route/core/RouteCheck.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace FareMaker {

namespace {

bool refuse(QString* error, const QString& why) {
    if (error)
        *error = why;
    return false;
}

bool checkRule(const Rule& rule, int stopCount, QString* error) {
    if (stopCount < 1 || stopCount > RouteCheck::maxStops)
        return refuse(error,
                      QStringLiteral("停留所の数は 1 から %1 までです").arg(RouteCheck::maxStops));
    if (rule.flat)
        return rule.flatFare >= 0 || refuse(error, QStringLiteral("運賃に負の値は使えません"));
    if (rule.base < 0 || rule.step < 0)
        return refuse(error, QStringLiteral("初乗り運賃と加算額に負の値は使えません"));
    if (rule.zones.empty())
        return true;
    if (int(rule.zones.size()) != stopCount)
        return refuse(error, QStringLiteral("区界の数 (%1) が停留所の数 (%2) と違います")
                                 .arg(rule.zones.size())
                                 .arg(stopCount));
    for (size_t s = 1; s < rule.zones.size(); ++s) {
        // The negated comparison also refuses a zone that is not a number, since comparing with
        // NaN gives false.
        if (!(rule.zones[s] >= rule.zones[s - 1]))
            return refuse(
                error,
                QStringLiteral("停留所 %1 の区界が前の停留所より小さくなっています").arg(s + 1));
    }
    return true;
}

double zoneOf(const Rule& rule, int stop) {
    // Stops count from 1 and the list from 0. With base 160, step 20 and no zones, stop 3 with
    // ticket 1 costs 160 + 20 × 2 = 200.
    return rule.zones.empty() ? double(stop) : rule.zones[size_t(stop - 1)];
}

} // namespace

// 165 yen becomes 16.5 + 0.5 = 17 tens, so 170; 164 becomes 16.9, floored to 16, so 160.
long long roundFare(double yen) {
    return static_cast<long long>(std::floor(yen / 10.0 + 0.5)) * 10;
}

std::optional<std::vector<std::vector<int16_t>>> fares(const Rule& rule, int stopCount,
                                                       QString* error) {
    if (!checkRule(rule, stopCount, error))
        return std::nullopt;
    std::vector<std::vector<int16_t>> rows(size_t(stopCount), std::vector<int16_t>(fareCells, 0));
    for (int s = 1; s <= stopCount; ++s) {
        for (int k = 1; k <= std::min(s, fareCells); ++k) {
            const double raw = rule.flat
                                   ? rule.flatFare
                                   : rule.base + rule.step * (zoneOf(rule, s) - zoneOf(rule, k));
            // A value far beyond 16 bits is refused before it is rounded, so
            // no conversion overflows.
            const long long fare = std::abs(raw) < 1e9 ? roundFare(raw) : (1LL << 40);
            if (!RouteCheck::valueProblem(fare).isEmpty()) {
                refuse(error, QStringLiteral(
                                  "停留所 %1、整理券 %2 の運賃 %3 円は大きすぎます（%4 円まで）")
                                  .arg(s)
                                  .arg(k)
                                  .arg(fare)
                                  .arg(std::numeric_limits<int16_t>::max()));
                return std::nullopt;
            }
            rows[size_t(s - 1)][size_t(k - 1)] = int16_t(fare);
        }
    }
    return rows;
}

bool apply(const Rule& rule, std::vector<FareRecord>& records, QString* error) {
    // An empty list of records is refused here too, as the rule needs at least one stop.
    const auto made = fares(rule, int(records.size()), error);
    if (!made)
        return false;
    for (size_t s = 0; s < records.size(); ++s) {
        records[s].TicketNumber = int16_t(s + 1);
        for (int k = 1; k <= fareCells; ++k)
            records[s].fare(k) = (*made)[s][size_t(k - 1)];
    }
    return true;
}

std::optional<std::vector<double>> parseZones(const QString& text) {
    // Runs of separators count as one and empty parts are dropped, so "1,,2" gives two zones.
    // Empty text gives an empty list, which a rule takes as one zone per stop.
    static const QRegularExpression separators(QStringLiteral("[,\\s、，]+"));
    const QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    std::vector<double> zones;
    for (const QString& part : parts) {
        bool ok = false;
        const double zone = part.toDouble(&ok);
        if (!ok || !std::isfinite(zone))
            return std::nullopt;
        zones.push_back(zone);
    }
    return zones;
}

} // namespace FareMaker
