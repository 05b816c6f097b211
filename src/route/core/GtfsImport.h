#pragma once

#include "route/core/RouteData.h"
#include "sound/core/ReadingDictionary.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

class GtfsFeed;

// A route of a published feed (GTFS-JP) made into a route of this board:
// its stops in order, the fares between their zones, announcements, the
// stops' readings (ja-Hrkt) and English names (en). Everything is formed
// from the feed before anything is written, and written through the same
// writers as the editor's.
namespace GtfsImport {

// What a caller on another thread hears and how it stops the work.
struct Control {
    // The file being read, as "stop_times.txt".
    std::function<void(const QString& file)> reading;
    const std::atomic_bool* cancelled = nullptr;
};

struct Direction {
    int id = 0;
    int trips = 0;
    // The ends of the direction's trip with the most stops.
    QString firstStop;
    QString lastStop;
    int stops = 0;
};

struct Route {
    QString id;
    QString shortName;
    QString longName;
    std::vector<Direction> directions; // by id
};

// The feed's routes in routes.txt order, each with its directions; nothing,
// with the reason, when the feed cannot be read.
std::optional<std::vector<Route>> routes(const GtfsFeed& feed, QString* error,
                                         const Control& control = {});

struct Request {
    QString route;             // a route_id, else a route_short_name
    int direction = 0;         // direction_id, when no trip is named
    QString trip;              // a trip_id: its stops instead of the longest trip's
    std::optional<int> number; // the route number on the board
};

struct Imported {
    QString routeId;
    QString tripId;
    int number = 0;
    RouteData data;
    QVector<ReadingDictionary::Entry> readings;
    // Fare cells no rule gives: (stop, ticket), 1-based; left 0.
    std::vector<std::pair<int, int>> missingFares;
    // What the user should know of the import that is no failure.
    QStringList notes;
};

enum class Failure { None, BadInput, NeedsNumber, Cancelled };

struct Outcome {
    std::optional<Imported> imported;
    Failure failure = Failure::None;
    QString error;
};

// The route `request` asks for, read from the feed.
Outcome read(const GtfsFeed& feed, const Request& request, const Control& control = {});

// The largest route number the board's five route digits show.
constexpr int maxRouteNumber = 99999;

// Adds the feed's readings to the entries of a folder's readings.csv
// (`fileName`) where it has none; where it has another, `notes` says so and
// the folder's entry stays. True when an entry was added.
bool mergeReadings(QVector<ReadingDictionary::Entry>& entries,
                   const QVector<ReadingDictionary::Entry>& feed, const QString& fileName,
                   QStringList* notes);

// Writes the imported route into `folder`: "<N>.hy3", "<N>tp.csv",
// "<N>en.csv" (when there are English names) and the readings merged into
// the folder's readings.csv (its entries kept; where the feed says
// otherwise it is reported in `notes` and the folder's entry stays). Every
// file is formed before any is written; each is replaced whole.
bool save(const QString& folder, const Imported& imported, QStringList* notes, QString* error);

} // namespace GtfsImport
