/*
 * Lists the routes of a GTFS feed, turns one trip of a chosen route into the board's stops, names,
 * fares and announcements, and saves the result to a folder. routes() shows what can be chosen,
 * read() builds the data in memory, and save() encodes and writes it. The table readers share a
 * Reader holding the feed and the caller's controls, and give up by throwing Stop, which routes()
 * and read() catch and turn into a message. Trip and stop ids are kept as trimmed bytes, so that
 * they match from table to table.
 */
#include "route/core/GtfsImport.h"

#include "platform/core/WholeFile.h"
#include "route/core/AnnouncementMaker.h"
#include "route/core/EnglishNames.h"
#include "route/core/FareMaker.h"
#include "route/core/GtfsFeed.h"
#include "route/core/GtfsTable.h"
#include "route/core/RouteCheck.h"
#include "route/core/RouteFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <charconv>
#include <limits>
#include <map>

namespace GtfsImport {

namespace {

// Thrown inside the reading of a feed and caught at its top, so that each
// step reads as the feed's rules and not as error plumbing.
struct Stop {
    // read() passes this on to its caller; routes() reports the message alone.
    Failure failure;
    QString message;
};

// Being marked as not returning, it can end a function such as routeNumber() without a return
// value after it.
[[noreturn]] void refuse(const QString& message, Failure failure = Failure::BadInput) {
    throw Stop{failure, message};
}

// The whole trimmed text must be a number that fits an int: "12" and "-1" pass, while "12a", "+5",
// an empty text and an overflowing number give nothing.
std::optional<int> wholeNumber(QByteArrayView text) {
    text = text.trimmed();
    int value = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc() || end != text.data() + text.size() || text.isEmpty())
        return std::nullopt;
    return value;
}

// Holds references to the feed and the controls, so both must outlive it.
class Reader {
public:
    Reader(const GtfsFeed& feed, const Control& control) : m_feed(feed), m_control(control) {}

    void open(GtfsTable& table, const QString& name, bool required) {
        checkCancelled();
        if (m_control.reading)
            m_control.reading(name);
        QString error;
        // An optional table that is missing is no failure, and the caller has to ask missing()
        // before using it. One that is there but cannot be opened stops the import even when
        // optional.
        if (!table.open(m_feed, name, required, &error) && (required || !table.missing()))
            refuse(error);
    }
    // The index returned is never negative, as a missing column ends the import here. Optional
    // columns are looked up with column() instead, which gives a negative index when there is
    // none.
    int required(const GtfsTable& table, const char* column) {
        QString error;
        const int index = table.required(column, &error);
        if (index < 0)
            refuse(error);
        return index;
    }
    // Ends a table: a failure while reading it stops the import.
    void finish(const GtfsTable& table) {
        // The row loops end in the same way at the end of a table and on a failure, so a table cut
        // short would pass for a whole one without this call.
        if (!table.error().isEmpty())
            refuse(table.error());
    }
    // A cancellation leaves by the same throw as an error and is told apart by its Failure value.
    // It is looked for before each table and, in stop_times.txt, between rows.
    void checkCancelled() const {
        if (m_control.cancelled && m_control.cancelled->load())
            refuse(QStringLiteral("読み込みを取り消しました。"), Failure::Cancelled);
    }
    const GtfsFeed& feed() const { return m_feed; }

private:
    const GtfsFeed& m_feed;
    const Control& m_control;
};

struct Trip {
    QByteArray id;
    int direction = 0;
};

// routes.txt: id, short name, long name, in file order.
std::vector<Route> readRoutes(Reader& reader) {
    GtfsTable table;
    reader.open(table, QStringLiteral("routes.txt"), true);
    const int id = reader.required(table, "route_id");
    const int shortName = table.column("route_short_name");
    const int longName = table.column("route_long_name");
    std::vector<Route> routes;
    while (table.next())
        routes.push_back({table.text(id), table.text(shortName), table.text(longName), {}});
    reader.finish(table);
    return routes;
}

// trips.txt: the trips of each route id wanted (all when `routeId` is empty).
QHash<QString, std::vector<Trip>> readTrips(Reader& reader, const QString& routeId) {
    GtfsTable table;
    reader.open(table, QStringLiteral("trips.txt"), true);
    const int route = reader.required(table, "route_id");
    const int trip = reader.required(table, "trip_id");
    const int direction = table.column("direction_id");
    QHash<QString, std::vector<Trip>> trips;
    while (table.next()) {
        const QString tripRoute = table.text(route);
        if (!routeId.isEmpty() && tripRoute != routeId)
            continue;
        // A direction that does not read as a whole number counts as 0.
        trips[tripRoute].push_back({table.field(trip).trimmed().toByteArray(),
                                    wholeNumber(table.field(direction)).value_or(0)});
    }
    reader.finish(table);
    return trips;
}

// The sequence serves to order the calls. GTFS lets its numbers leave gaps, so it is not the
// stop's position on the trip.
struct Call {
    int sequence = 0;
    QByteArray stopId;
};

// stop_times.txt, read as a stream: `take(index, sequence, stop)` for each
// row of a trip in `wanted` (trip id → index); the others are passed over.
template <typename Take>
void forEachCall(Reader& reader, const QHash<QByteArray, int>& wanted, Take take) {
    GtfsTable table;
    reader.open(table, QStringLiteral("stop_times.txt"), true);
    const int trip = reader.required(table, "trip_id");
    const int stop = reader.required(table, "stop_id");
    const int sequence = reader.required(table, "stop_sequence");
    qint64 rows = 0;
    // Rows come trip by trip: the trip of the row before is looked up once.
    QByteArray lastTrip;
    // Matches the empty lastTrip, so that a first row with an empty trip id is passed over.
    int lastIndex = -1;
    while (table.next()) {
        // The mask lets the check through once in 65536 rows, so a cancellation is noticed within
        // a long table without testing the flag on each row.
        if ((++rows & 0xFFFF) == 0)
            reader.checkCancelled();
        const QByteArrayView tripId = table.field(trip).trimmed();
        // Rows in another order still give the right result, at the price of more lookups. The id
        // is copied because the field is a view of the current row.
        if (tripId != lastTrip) {
            lastTrip = tripId.toByteArray();
            lastIndex = wanted.value(lastTrip, -1);
        }
        if (lastIndex < 0)
            continue;
        // The number is read after unwanted trips are passed over, so a bad one in another trip
        // does not stop the import.
        const std::optional<int> order = wholeNumber(table.field(sequence));
        if (!order)
            refuse(QStringLiteral(
                       "stop_times.txt の %1 行目: stop_sequence 「%2」が整数ではありません。")
                       .arg(table.line())
                       .arg(QString::fromUtf8(table.field(sequence))));
        // The stop id is handed over as a view of the current row; a taker that keeps it must copy
        // it, as both callers do.
        take(size_t(lastIndex), *order, table.field(stop).trimmed());
    }
    reader.finish(table);
}

// The calls of the trips in `wanted`, each trip's in stop_sequence order.
std::vector<std::vector<Call>> readCalls(Reader& reader, const QHash<QByteArray, int>& wanted) {
    // The indices in `wanted` are used directly as positions here, so they must run from 0 to its
    // size less one.
    std::vector<std::vector<Call>> calls(size_t(wanted.size()));
    forEachCall(reader, wanted, [&](size_t index, int sequence, QByteArrayView stop) {
        calls[index].push_back({sequence, stop.toByteArray()});
    });
    // A stable sort keeps rows with the same sequence number in file order.
    for (auto& tripCalls : calls)
        std::stable_sort(tripCalls.begin(), tripCalls.end(),
                         [](const Call& a, const Call& b) { return a.sequence < b.sequence; });
    return calls;
}

// What the list of routes needs of a trip: how many stops, and its ends.
struct TripEnds {
    int calls = 0;
    Call first;
    Call last;
};

// The ends of every trip in `wanted`, without keeping its calls: a whole
// feed's stop times may run to millions of rows.
std::vector<TripEnds> readTripEnds(Reader& reader, const QHash<QByteArray, int>& wanted) {
    std::vector<TripEnds> ends(size_t(wanted.size()));
    forEachCall(reader, wanted, [&](size_t index, int sequence, QByteArrayView stop) {
        TripEnds& trip = ends[index];
        // Rows may come in any order: sequences 5, 2, 9 give 2 as the first call and 9 as the
        // last. On a tie the first call keeps the earlier row and the last call takes the later
        // one, which agrees with the stable sort in readCalls().
        if (trip.calls == 0 || sequence < trip.first.sequence)
            trip.first = {sequence, stop.toByteArray()};
        if (trip.calls == 0 || sequence >= trip.last.sequence)
            trip.last = {sequence, stop.toByteArray()};
        ++trip.calls;
    });
    return ends;
}

struct StopInfo {
    QString name;
    QString zone;
};

// stops.txt: the names and zones of the stops in `wanted`.
QHash<QByteArray, StopInfo> readStops(Reader& reader, const QSet<QByteArray>& wanted) {
    GtfsTable table;
    reader.open(table, QStringLiteral("stops.txt"), true);
    const int id = reader.required(table, "stop_id");
    const int name = reader.required(table, "stop_name");
    const int zone = table.column("zone_id");
    QHash<QByteArray, StopInfo> stops;
    while (table.next()) {
        const QByteArray stopId = table.field(id).trimmed().toByteArray();
        // Rows for other stops are dropped, so memory grows with the stops asked for and not with
        // the feed.
        if (!wanted.contains(stopId))
            continue;
        QString zoneId = table.text(zone);
        // A stop without a zone is a zone of its own.
        if (zoneId.isEmpty())
            zoneId = QString::fromUtf8(stopId);
        stops.insert(stopId, {table.text(name), zoneId});
    }
    reader.finish(table);
    // Each wanted id is sure to be in the result after this, so readRoute() can look its stops up
    // without handling a miss.
    for (const QByteArray& stopId : wanted)
        if (!stops.contains(stopId))
            refuse(QStringLiteral("stops.txt に停留所 %1（stop_times.txt にある）がありません。")
                       .arg(QString::fromUtf8(stopId)));
    return stops;
}

// The index of the trip with the most stops (the first of those in
// trips.txt order).
size_t longest(const std::vector<std::vector<Call>>& calls) {
    // The list must hold at least one trip, since 0 is returned even for an empty one. readRoute()
    // refuses a route without matching trips before it comes here.
    size_t best = 0;
    for (size_t i = 1; i < calls.size(); ++i)
        if (calls[i].size() > calls[best].size())
            best = i;
    return best;
}

// The directions of a route's trips (which start at `first` in `ends`),
// each with its trip count and the ends of its trip with the most stops.
std::vector<Direction> directionsOf(const std::vector<Trip>& trips,
                                    const std::vector<TripEnds>& ends, size_t first,
                                    QSet<QByteArray>& stopIds, std::vector<size_t>& longest) {
    // An ordered map, so the directions come out in ascending order of their id whatever the order
    // of the trips.
    std::map<int, std::pair<int, size_t>> byId; // trips, index of the longest trip
    for (size_t i = 0; i < trips.size(); ++i) {
        // A direction seen for the first time starts with a count of 0 and this trip as its
        // longest; the next line counts the trip. For a known direction nothing is replaced, and a
        // later trip takes over only with more stops.
        auto [at, added] = byId.try_emplace(trips[i].direction, 0, first + i);
        ++at->second.first;
        if (ends[first + i].calls > ends[at->second.second].calls)
            at->second.second = first + i;
    }
    std::vector<Direction> directions;
    for (const auto& [id, counts] : byId) {
        // The two stop names stay empty here, as stops.txt has not been read yet. routes() fills
        // them in through `longest`, which gets its entries in the same order as the directions.
        directions.push_back({id, counts.first, {}, {}, ends[counts.second].calls});
        longest.push_back(counts.second);
        // A trip without calls adds an empty id here, which routes() takes out again.
        stopIds << ends[counts.second].first.stopId << ends[counts.second].last.stopId;
    }
    return directions;
}

} // namespace

std::optional<std::vector<Route>> routes(const GtfsFeed& feed, QString* error,
                                         const Control& control) {
    try {
        Reader reader(feed, control);
        std::vector<Route> routes = readRoutes(reader);
        const QHash<QString, std::vector<Trip>> trips = readTrips(reader, QString());
        // Every trip of the feed, route by route, to count their stops.
        QHash<QByteArray, int> wanted;
        // The place in `ends` where each route's trips start. Two routes with 3 and 2 distinct
        // trips start at 0 and 3, and directionsOf() adds the trip's place within its route.
        std::vector<size_t> firsts;
        for (const Route& route : routes) {
            firsts.push_back(size_t(wanted.size()));
            for (const Trip& trip : trips.value(route.id))
                wanted.insert(trip.id, int(wanted.size()));
        }
        const std::vector<TripEnds> ends = readTripEnds(reader, wanted);
        QSet<QByteArray> stopIds;
        std::vector<std::vector<size_t>> longest(routes.size());
        for (size_t r = 0; r < routes.size(); ++r)
            routes[r].directions =
                directionsOf(trips.value(routes[r].id), ends, firsts[r], stopIds, longest[r]);
        // Left in the set, the empty id of a trip without calls would make readStops() refuse the
        // feed for a stop it does not have.
        stopIds.remove(QByteArray());
        const QHash<QByteArray, StopInfo> stops = readStops(reader, stopIds);
        for (size_t r = 0; r < routes.size(); ++r) {
            for (size_t d = 0; d < routes[r].directions.size(); ++d) {
                const TripEnds& trip = ends[longest[r][d]];
                // For a trip without calls the lookup finds nothing and the name stays empty.
                routes[r].directions[d].firstStop = stops.value(trip.first.stopId).name;
                routes[r].directions[d].lastStop = stops.value(trip.last.stopId).name;
            }
        }
        return routes;
    } catch (const Stop& stop) {
        *error = stop.message;
        return std::nullopt;
    }
}

namespace {

// A route_id match is sought through the whole list before short names are looked at, so a route
// whose id is "5" wins over another whose short name is "5". The result refers into `routes`,
// which must outlive it.
const Route& chooseRoute(const std::vector<Route>& routes, const QString& wanted) {
    for (const Route& route : routes)
        if (route.id == wanted)
            return route;
    QStringList ids;
    const Route* match = nullptr;
    // The loop goes on after a match to gather the ids of all routes sharing the short name, which
    // the message then lists for the user to choose from.
    for (const Route& route : routes)
        if (!route.shortName.isEmpty() && route.shortName == wanted) {
            match = &route;
            ids << route.id;
        }
    if (ids.size() > 1)
        refuse(QStringLiteral(
                   "系統番号 %1 の系統が複数あります（route_id: %2）。route_id で選んでください。")
                   .arg(wanted, ids.join(QStringLiteral("、"))));
    if (!match)
        refuse(QStringLiteral(
                   "routes.txt に系統 %1 がありません（route_id か route_short_name で選びます）。")
                   .arg(wanted));
    return *match;
}

// A number in the request wins and is returned unchecked; readRoute() checks its range. Otherwise
// the short name must be a plain number in range: "12" serves, "A12" or an empty name ends in
// NeedsNumber, which tells the caller that giving a number would help.
int routeNumber(const Route& route, const Request& request) {
    if (request.number)
        return *request.number;
    bool isNumber = false;
    const int number = route.shortName.toInt(&isNumber);
    if (isNumber && number >= 0 && number <= maxRouteNumber)
        return number;
    refuse(QStringLiteral(
               "系統 %1 の系統番号「%2」は運賃表示器の系統番号（0〜%3）になりません。--number "
               "で番号を決めてください。")
               .arg(route.id, route.shortName)
               .arg(maxRouteNumber),
           Failure::NeedsNumber);
}

// A price in whole yen as the board's cells hold it.
int16_t priceOf(const QString& text, const QString& where) {
    // "220" and "220.0" are whole yen; "220.5" is not.
    static const QRegularExpression whole(QStringLiteral("^\\d+(\\.0*)?$"));
    // No sign is matched, so a negative price is refused as well.
    const bool isWhole = whole.match(text).hasMatch();
    // The wider type lets a price such as 40000 be compared with the 16-bit limit of 32767 and
    // refused before it is narrowed.
    const long long yen = isWhole ? text.section(u'.', 0, 0).toLongLong() : -1;
    if (!isWhole || yen > std::numeric_limits<int16_t>::max())
        refuse(QStringLiteral("%1: 運賃「%2」が円の整数（0〜%3）ではありません。")
                   .arg(where, text)
                   .arg(std::numeric_limits<int16_t>::max()));
    return int16_t(yen);
}

// Prices are kept as text and converted when a pair of zones asks for them, so a malformed price
// in a fare this route does not use does not stop the import. The line is kept for the message.
struct Fares {
    struct Attribute {
        QString price;
        int line = 0;
    };
    QHash<QString, Attribute> prices; // fare_id →
    // Overwritten by each row read, so it has this meaning only while `prices` holds a single
    // entry.
    QString onlyFare;                 // the fare_id when the file holds one fare
    bool anyRules = false;
    // (origin, destination) → fare_id; the route's own rules, then those
    // for every route.
    QHash<QPair<QString, QString>, QString> own;
    QHash<QPair<QString, QString>, QString> general;

    // An unknown fare_id gives nothing, while a known one whose price is not whole yen ends the
    // import.
    std::optional<int16_t> price(const QString& fareId) const {
        const auto found = prices.constFind(fareId);
        if (found == prices.constEnd())
            return std::nullopt;
        return priceOf(found->price,
                       QStringLiteral("fare_attributes.txt の %1 行目").arg(found->line));
    }
    std::optional<int16_t> between(const QString& origin, const QString& destination) const {
        // A feed with one fare and no rules charges that fare everywhere. With several fares and
        // no rules, the search below finds nothing.
        if (!anyRules && prices.size() == 1)
            return price(onlyFare);
        // The route's own rules are tried in full before the general ones, and within each the
        // more exact pair goes first: both zones, origin alone, destination alone, neither. So a
        // rule of the route without zones wins over a general rule for exactly this pair.
        for (const auto* rules : {&own, &general})
            for (const auto& pair :
                 {qMakePair(origin, destination), qMakePair(origin, QString()),
                  qMakePair(QString(), destination), qMakePair(QString(), QString())}) {
                const auto found = rules->constFind(pair);
                // A rule that names a fare missing from fare_attributes.txt does not end the
                // search; the next, less exact rule gets its turn.
                if (found != rules->constEnd())
                    if (auto yen = price(*found))
                        return yen;
            }
        return std::nullopt;
    }
};

Fares readFares(Reader& reader, const QString& routeId) {
    Fares fares;
    GtfsTable attributes;
    reader.open(attributes, QStringLiteral("fare_attributes.txt"), false);
    if (!attributes.missing()) {
        const int id = reader.required(attributes, "fare_id");
        const int price = reader.required(attributes, "price");
        while (attributes.next()) {
            fares.onlyFare = attributes.text(id);
            fares.prices.insert(fares.onlyFare, {attributes.text(price), attributes.line()});
        }
        reader.finish(attributes);
    }
    GtfsTable rules;
    reader.open(rules, QStringLiteral("fare_rules.txt"), false);
    // Without rules `anyRules` stays false, which lets a lone fare apply to each pair in
    // between().
    if (rules.missing())
        return fares;
    const int fare = reader.required(rules, "fare_id");
    const int route = rules.column("route_id");
    const int origin = rules.column("origin_id");
    const int destination = rules.column("destination_id");
    const int contains = rules.column("contains_id");
    while (rules.next()) {
        // Set before the rows of other routes are passed over: once the file holds a rule, even
        // for another route, the lone fare no longer applies by itself.
        fares.anyRules = true;
        const QString ruleRoute = rules.text(route);
        if (!ruleRoute.isEmpty() && ruleRoute != routeId)
            continue;
        // This comes after the route filter, so such a rule on another route does not stop this
        // import.
        if (!rules.text(contains).isEmpty())
            refuse(QStringLiteral("fare_rules.txt の %1 行目は "
                                  "contains_"
                                  "id（通る区域）で運賃を決めています。乗る区域と降りる区域で決まる"
                                  "運賃しかこの運賃表示器には表せません。")
                       .arg(rules.line()));
        auto& table = ruleRoute.isEmpty() ? fares.general : fares.own;
        const auto pair = qMakePair(rules.text(origin), rules.text(destination));
        // The first rule for a pair stands and later ones are ignored.
        if (!table.contains(pair))
            table.insert(pair, rules.text(fare));
    }
    reader.finish(rules);
    return fares;
}

struct Translations {
    // language → stop_id → text, and language → Japanese name → text.
    QHash<QString, QHash<QString, QString>> byStop;
    QHash<QString, QHash<QString, QString>> byName;

    // A translation tied to the stop's id goes before one tied to its name. The result is empty
    // when there is neither.
    QString of(const QString& language, const QString& stopId, const QString& name) const {
        const QString byId = byStop.value(language).value(stopId);
        return byId.isEmpty() ? byName.value(language).value(name) : byId;
    }
};

// translations.txt in either form: the current one names the table, the
// field and the record (by record_id or by field_value); the older one
// keys each translation by the Japanese text itself (trans_id).
Translations readTranslations(Reader& reader) {
    Translations translations;
    GtfsTable table;
    reader.open(table, QStringLiteral("translations.txt"), false);
    if (table.missing())
        return translations;
    const int text = reader.required(table, "translation");
    // A table that has both columns is read in the current form.
    if (table.column("trans_id") >= 0 && table.column("table_name") < 0) {
        const int id = table.column("trans_id");
        const int language = reader.required(table, "lang");
        // The older form does not say which table a text belongs to, so every row is kept; of()
        // later looks up stop names among them.
        while (table.next())
            translations.byName[table.text(language)].insert(table.text(id), table.text(text));
        reader.finish(table);
        return translations;
    }
    const int tableName = reader.required(table, "table_name");
    const int fieldName = reader.required(table, "field_name");
    const int language = reader.required(table, "language");
    const int recordId = table.column("record_id");
    const int fieldValue = table.column("field_value");
    while (table.next()) {
        if (table.text(tableName) != u"stops" || table.text(fieldName) != u"stop_name")
            continue;
        const QString lang = table.text(language);
        // The record id decides when a row has both keys, and a row with neither is dropped.
        if (!table.text(recordId).isEmpty())
            translations.byStop[lang].insert(table.text(recordId), table.text(text));
        else if (!table.text(fieldValue).isEmpty())
            translations.byName[lang].insert(table.text(fieldValue), table.text(text));
    }
    reader.finish(table);
    return translations;
}

Imported readRoute(Reader& reader, const Request& request) {
    const std::vector<Route> routes = readRoutes(reader);
    // Refers into `routes`, which therefore has to stay alive and unchanged to the end of this
    // function.
    const Route& route = chooseRoute(routes, request.route);
    Imported imported;
    imported.routeId = route.id;
    imported.number = routeNumber(route, request);
    // This is the check for a number taken from the request, which routeNumber() hands back as it
    // came.
    if (imported.number < 0 || imported.number > maxRouteNumber)
        refuse(QStringLiteral("系統番号は 0 から %1 までです。").arg(maxRouteNumber));

    const std::vector<Trip> trips = readTrips(reader, route.id).value(route.id);
    QHash<QByteArray, int> wanted;
    std::vector<QByteArray> wantedIds;
    for (const Trip& trip : trips) {
        // A trip named in the request is taken by its id alone, and the requested direction then
        // plays no part.
        const bool chosen = request.trip.isEmpty() ? trip.direction == request.direction
                                                   : trip.id == request.trip.toUtf8();
        // A repeated trip id is taken once, so that its index in `wanted` stays its place in
        // `wantedIds`, which turns the index of the chosen trip back into its id.
        if (chosen && !wanted.contains(trip.id)) {
            wanted.insert(trip.id, int(wantedIds.size()));
            wantedIds.push_back(trip.id);
        }
    }
    if (wanted.isEmpty() && !request.trip.isEmpty())
        refuse(QStringLiteral("trips.txt に系統 %1 の便 %2 がありません。")
                   .arg(route.id, request.trip));
    if (wanted.isEmpty())
        refuse(QStringLiteral("系統 %1 に方向 %2（direction_id）の便がありません。")
                   .arg(route.id)
                   .arg(request.direction));

    const std::vector<std::vector<Call>> calls = readCalls(reader, wanted);
    const size_t best = longest(calls);
    const std::vector<Call>& chosen = calls[best];
    imported.tripId = QString::fromUtf8(wantedIds[best]);
    // As this is the trip with the most calls, none of the candidates has a call when it is empty.
    if (chosen.empty())
        refuse(
            QStringLiteral("stop_times.txt に便 %1 の停留所がありません。").arg(imported.tripId));
    if (chosen.size() > size_t(RouteCheck::maxStops))
        refuse(QStringLiteral("便 %1 には停留所が %2 あります。運賃表示器に入るのは %3 までです。")
                   .arg(imported.tripId)
                   .arg(chosen.size())
                   .arg(RouteCheck::maxStops));

    // A stop the trip calls at twice is looked up once.
    QSet<QByteArray> stopIds;
    for (const Call& call : chosen)
        stopIds.insert(call.stopId);
    const QHash<QByteArray, StopInfo> stops = readStops(reader, stopIds);
    const Fares fares = readFares(reader, route.id);
    const Translations translations = readTranslations(reader);

    const int count = int(chosen.size());
    imported.data.stops.resize(size_t(count));
    // A route may call at the same name more than once, and mergeReadings() relies on getting one
    // reading for a name.
    QSet<QString> readingNames;
    for (int s = 0; s < count; ++s) {
        const StopInfo& stop = stops[chosen[size_t(s)].stopId];
        const QString stopId = QString::fromUtf8(chosen[size_t(s)].stopId);
        const QString problem = RouteCheck::stopNameProblem(stop.name);
        if (!problem.isEmpty())
            refuse(QStringLiteral("停留所 %1「%2」: %3").arg(s + 1).arg(stop.name, problem));
        FareRecord& record = imported.data.stops[size_t(s)];
        record.StopName = stop.name;
        record.TicketNumber = int16_t(s + 1);
        const QString english = translations.of(QStringLiteral("en"), stopId, stop.name);
        // Appended even when empty, so that element s keeps belonging to stop s + 1; the empty
        // ones at the end are taken off after the loop.
        imported.data.englishNames.append(english);
        // The language tag for Japanese written in kana.
        const QString reading = translations.of(QStringLiteral("ja-Hrkt"), stopId, stop.name);
        if (!reading.isEmpty() && !readingNames.contains(stop.name)) {
            readingNames.insert(stop.name);
            imported.readings.append({stop.name, reading});
        }
    }
    // As the file gives them back: no empty names after the last one.
    while (!imported.data.englishNames.isEmpty() && imported.data.englishNames.last().isEmpty())
        imported.data.englishNames.removeLast();

    if (fares.prices.isEmpty())
        imported.notes << QStringLiteral(
            "fare_attributes.txt がないか空なので、運賃はすべて 0 円です。");
    for (int s = 1; s <= count; ++s) {
        const QString& to = stops[chosen[size_t(s - 1)].stopId].zone;
        // Ticket k is issued at stop k, so the cell holds the fare from the zone of stop k to the
        // zone of stop s. Stop 3 fills cells 1 to 3, and stop 50 fills the 40 cells there are.
        for (int k = 1; k <= std::min(s, FareMaker::fareCells); ++k) {
            // The hash is const, so the lookup returns a copy; binding its member to a reference
            // keeps that copy alive for the rest of the block.
            const QString& from = stops[chosen[size_t(k - 1)].stopId].zone;
            const std::optional<int16_t> yen = fares.between(from, to);
            // A missing fare from a stop to itself (k equal to s) is not reported, nor is one in a
            // feed without fares, which has its own note above.
            if (yen)
                imported.data.stops[size_t(s - 1)].fare(k) = *yen;
            else if (k < s && !fares.prices.isEmpty()) {
                imported.missingFares.push_back({s, k});
                // Every missing pair is kept in the list, but only the first 20 get a note. With
                // 25 missing there are 20 notes and a last one counting the other 5.
                if (imported.missingFares.size() <= 20)
                    imported.notes
                        << QStringLiteral("運賃がありません: 整理券 %1（区域 %2）から停留所 "
                                          "%3（区域 %4）まで。0 円にしました。")
                               .arg(k)
                               .arg(from)
                               .arg(s)
                               .arg(to);
            }
        }
    }
    if (imported.missingFares.size() > 20)
        imported.notes << QStringLiteral("ほかに運賃のない組が %1 あります。")
                              .arg(imported.missingFares.size() - 20);
    // Made last, from stops whose names and fares are filled in.
    imported.data.announcements = AnnouncementMaker::forStops(imported.data.stops);
    return imported;
}

} // namespace

Outcome read(const GtfsFeed& feed, const Request& request, const Control& control) {
    Outcome outcome;
    try {
        Reader reader(feed, control);
        // A refusal throws before the assignment, so no half-built import reaches the caller, just
        // the failure and its message.
        outcome.imported = readRoute(reader, request);
    } catch (const Stop& stop) {
        outcome.failure = stop.failure;
        outcome.error = stop.message;
    }
    return outcome;
}

bool mergeReadings(QVector<ReadingDictionary::Entry>& entries,
                   const QVector<ReadingDictionary::Entry>& feed, const QString& fileName,
                   QStringList* notes) {
    // Built once before the loop, so it knows the entries that were there and not those appended
    // below. The feed's list must therefore name a word once, or it would be added twice.
    const ReadingDictionary existing = ReadingDictionary::of(entries);
    // Holds the readings as the file spells them, for the note to quote in place of the
    // dictionary's form.
    QHash<QString, QString> asWritten;
    for (const ReadingDictionary::Entry& entry : entries)
        asWritten.insert(entry.written, entry.reading);
    bool changed = false;
    for (const ReadingDictionary::Entry& entry : feed) {
        if (!ReadingDictionary::entryProblem(entry).isEmpty()) {
            if (notes)
                *notes << QStringLiteral("「%1」の読み「%2」はかなではないので使いません。")
                              .arg(entry.written, entry.reading);
            continue;
        }
        // Empty means the folder has no reading for the word yet. Otherwise the feed's reading is
        // put through a dictionary too before the two are compared, so that both have the same
        // form, and the existing one is kept either way.
        const QString kept = existing.reading(entry.written);
        if (kept.isEmpty()) {
            entries.append(entry);
            changed = true;
        } else if (kept != ReadingDictionary::of({entry}).reading(entry.written) && notes) {
            *notes << QStringLiteral("「%1」の読みは %2 では「%3」、GTFS-JP では「%4」です。%2 "
                                     "のほうを使います。")
                          .arg(entry.written, fileName, asWritten.value(entry.written, kept),
                               entry.reading);
        }
    }
    return changed;
}

// Everything is read, checked and encoded before the first write, so a failure up to that point
// leaves the folder's files as they were.
bool save(const QString& folder, const Imported& imported, QStringList* notes, QString* error) {
    const QString base = QString::number(imported.number);
    std::optional<QByteArray> fares = RouteFolder::fareBytes(imported.data, error);
    if (!fares)
        return false;
    std::optional<QByteArray> broadcasts = RouteFolder::broadcastBytes(imported.data, error);
    if (!broadcasts)
        return false;

    // The folder's readings stay; the feed's are added where it has none.
    QString readingsPath = ReadingDictionary::folderFile(folder);
    QVector<ReadingDictionary::Entry> entries;
    if (!readingsPath.isEmpty()) {
        QByteArray bytes;
        QString reason;
        // An existing dictionary that cannot be read stops the save; going on would replace it
        // with the feed's readings alone.
        if (!WholeFile::read(readingsPath, ReadingDictionary::maxFileBytes, bytes, &reason)) {
            *error = QStringLiteral("%1 を読めません: %2").arg(readingsPath, reason);
            return false;
        }
        QStringList problems;
        entries = ReadingDictionary::entriesOf(bytes, readingsPath, &problems);
        if (notes)
            *notes << problems;
    } else {
        // There is no dictionary yet: the entries stay empty, and a file is created under this
        // path only if the feed brings a usable reading.
        readingsPath = QDir(folder).filePath(QLatin1String(ReadingDictionary::fileName));
    }
    const bool readingsChanged =
        mergeReadings(entries, imported.readings, QFileInfo(readingsPath).fileName(), notes);
    // An existing names file is written even when the import has no English names. Otherwise the
    // names of an earlier import would stay beside the new stops.
    const bool english = EnglishNames::anyName(imported.data.englishNames) ||
                         !EnglishNames::find(folder, base).isEmpty();
    const QByteArray englishBytes = EnglishNames::encode(imported.data.englishNames);
    const QByteArray readingBytes = ReadingDictionary::write(entries);

    // The writes run in this order and stop at the first that fails, with its reason in `error`;
    // files written before it keep their new contents. The names and readings are skipped when
    // there is nothing to change.
    return RouteFolder::writeWhole(RouteFolder::fareFilePath(folder, base), *fares, error) &&
           RouteFolder::writeWhole(RouteFolder::broadcastFilePath(folder, base), *broadcasts,
                                   error) &&
           (!english ||
            RouteFolder::writeWhole(EnglishNames::filePath(folder, base), englishBytes, error)) &&
           (!readingsChanged || RouteFolder::writeWhole(readingsPath, readingBytes, error));
}

} // namespace GtfsImport
