// Importing one route of a large GTFS-JP feed (one million stop_times rows
// in a zip) beside a plain inflate-and-read of the same members
// (reference/plain_unzip), in alternating rounds of one run so that machine
// noise hits both alike; the headline is the ratio of the medians. The peak
// memory of an import, and of listing the feed's routes, is measured in a
// process of its own that does nothing else (this program again, with
// --import-once or --list-once).

#include "reference/plain_unzip.h"
#include "route/core/GtfsFeed.h"
#include "route/core/GtfsImport.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace {

using Clock = std::chrono::steady_clock;

// These counts give 50 * 200 * 100 = 1,000,000 stop_times rows.
constexpr int routeCount = 50;
constexpr int tripsPerRoute = 200;
constexpr int stopsPerTrip = 100;
constexpr int stopCount = 2000;

// writeFeed pairs these names with its buffers by index, so the two lists must keep the same order
// and length. The plain read goes through the same list.
const std::vector<std::string> members = {
    "routes.txt",          "trips.txt",      "stop_times.txt",  "stops.txt",
    "fare_attributes.txt", "fare_rules.txt", "translations.txt"};

// Ids run from R0 to R49 while the short names run from 1 to 50, so R25 is shown as route 26.
QByteArray routesFile() {
    QByteArray bytes = "route_id,agency_id,route_short_name,route_long_name,route_type\r\n";
    for (int r = 0; r < routeCount; ++r)
        bytes += "R" + QByteArray::number(r) + ",A," + QByteArray::number(r + 1) + ",系統" +
                 QByteArray::number(r + 1) + ",3\r\n";
    return bytes;
}

// The trip id, such as T25_3 for trip 3 of R25, must be built the same way in stopTimesFile or the
// rows no longer join. Even trips get direction 0 and odd ones 1.
QByteArray tripsFile() {
    QByteArray bytes = "route_id,service_id,trip_id,trip_headsign,direction_id\r\n";
    for (int r = 0; r < routeCount; ++r)
        for (int t = 0; t < tripsPerRoute; ++t)
            bytes += "R" + QByteArray::number(r) + ",WEEKDAY,T" + QByteArray::number(r) + "_" +
                     QByteArray::number(t) + ",営業所," + QByteArray::number(t % 2) + "\r\n";
    return bytes;
}

// Neighbouring routes start 37 stops apart and so share 63 of their 100 stops; R25 runs from stop
// 925 to 1024. The highest stop reached is 49 * 37 + 99 = 1912, so the modulo matters only if the
// counts grow, when it keeps the ids within stopsFile.
int stopOf(int route, int call) {
    return (route * 37 + call) % stopCount;
}

QByteArray stopTimesFile() {
    QByteArray bytes = "trip_id,arrival_time,departure_time,stop_id,stop_sequence,pickup_type\r\n";
    // A row takes at most about 40 bytes, so 64 per row lets the buffer be allocated once instead
    // of growing through a million appends.
    bytes.reserve(64 * routeCount * tripsPerRoute * stopsPerTrip);
    for (int r = 0; r < routeCount; ++r)
        for (int t = 0; t < tripsPerRoute; ++t)
            for (int c = 0; c < stopsPerTrip; ++c) {
                // Trips leave five minutes apart from 06:00 and take one minute per stop. The last
                // call is at 360 + 995 + 99 = 1454 minutes, written 24:14:00, since GTFS counts
                // hours past 24 for a trip that runs over midnight.
                const int minute = 360 + t * 5 + c;
                char time[16];
                std::snprintf(time, sizeof time, "%02d:%02d:00", minute / 60 % 30, minute % 60);
                bytes += "T" + QByteArray::number(r) + "_" + QByteArray::number(t) + "," + time +
                         "," + time + ",S" + QByteArray::number(stopOf(r, c)) + "," +
                         QByteArray::number(c + 1) + ",0\r\n";
            }
    return bytes;
}

// Twenty stops in a row share a zone, so stop 925 lies in Z46. The zones run from Z0 to Z99, the
// range fareRulesFile loops over.
QByteArray stopsFile() {
    QByteArray bytes = "stop_id,stop_name,stop_lat,stop_lon,zone_id\r\n";
    for (int s = 0; s < stopCount; ++s)
        bytes += "S" + QByteArray::number(s) + ",停留所" + QByteArray::number(s) + ",35.0,139.0,Z" +
                 QByteArray::number(s / 20) + "\r\n";
    return bytes;
}

// Prices rise by 10 from 180 for F0 to 370 for F19.
QByteArray fareAttributesFile() {
    QByteArray bytes = "fare_id,price,currency_type,payment_method,transfers\r\n";
    for (int f = 0; f < 20; ++f)
        bytes +=
            "F" + QByteArray::number(f) + "," + QByteArray::number(180 + 10 * f) + ",JPY,0,0\r\n";
    return bytes;
}

// Writes one rule for each ordered pair of the 100 zones, 10,000 in all, with the route left
// empty. The fare number is the distance between the zones, capped at 19 because
// fareAttributesFile ends at F19: Z46 to Z51 gives F5, Z0 to Z99 gives F19.
QByteArray fareRulesFile() {
    QByteArray bytes = "fare_id,route_id,origin_id,destination_id\r\n";
    for (int a = 0; a < stopCount / 20; ++a)
        for (int b = 0; b < stopCount / 20; ++b)
            bytes += "F" + QByteArray::number(std::min(std::abs(a - b), 19)) + ",,Z" +
                     QByteArray::number(a) + ",Z" + QByteArray::number(b) + "\r\n";
    return bytes;
}

// Each stop gets two rows, a reading and an English name, tied to it by record_id; field_value
// stays empty.
QByteArray translationsFile() {
    QByteArray bytes =
        "table_name,field_name,language,translation,record_id,record_sub_id,field_value\r\n";
    for (int s = 0; s < stopCount; ++s)
        bytes += "stops,stop_name,ja-Hrkt,ていりゅうじょ,S" + QByteArray::number(s) +
                 ",,\r\nstops,stop_name,en,Stop " + QByteArray::number(s) + ",S" +
                 QByteArray::number(s) + ",,\r\n";
    return bytes;
}

bool writeFeed(const QString& path) {
    int error = 0;
    zip_t* archive = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    // These buffers must outlive zip_close. The final 0 given to zip_source_buffer means libzip
    // neither copies nor frees them, and it reads them only when the archive is closed.
    const std::vector<QByteArray> files = {routesFile(),      tripsFile(),          stopTimesFile(),
                                           stopsFile(),       fareAttributesFile(), fareRulesFile(),
                                           translationsFile()};
    for (size_t i = 0; i < files.size(); ++i) {
        zip_source_t* source =
            zip_source_buffer(archive, files[i].constData(), zip_uint64_t(files[i].size()), 0);
        zip_file_add(archive, members[i].c_str(), source, 0);
    }
    // The compressing and writing happen here, so a failure to write the file shows up in this
    // result.
    return zip_close(archive) == 0;
}

// Covers the whole path from opening the feed to saving the route into the folder; this is what
// each import round times.
bool importOnce(const QString& feedPath, const QString& folder) {
    GtfsFeed feed;
    QString error;
    if (!feed.open(feedPath, &error))
        return false;
    GtfsImport::Request request;
    // R25 sits in the middle of the feed: 25 * 20,000 = 500,000 stop_times rows come before its
    // own.
    request.route = QStringLiteral("R25");
    const GtfsImport::Outcome outcome = GtfsImport::read(feed, request);
    if (!outcome.imported) {
        std::fprintf(stderr, "%s\n", qPrintable(outcome.error));
        return false;
    }
    return GtfsImport::save(folder, *outcome.imported, nullptr, &error);
}

bool listOnce(const QString& feedPath) {
    GtfsFeed feed;
    QString error;
    return feed.open(feedPath, &error) && GtfsImport::routes(feed, &error).has_value();
}

// Sorts its own copy, so the caller's series keeps its order. The series must not be empty; with
// seven rounds the middle is index 3.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Work> double seconds(Work work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The peak resident memory of an import (or, with --list-once, of listing
// the routes) alone, in MiB, from a child process.
double peakMiB(const char* self, const char* mode, const QString& feedPath, const QString& folder) {
    // The arguments are converted before the fork, leaving the child nothing to do but exec.
    const QByteArray feedArg = feedPath.toLocal8Bit();
    const QByteArray folderArg = folder.toLocal8Bit();
    const pid_t child = fork();
    if (child == 0) {
        execl(self, self, mode, feedArg.constData(), folderArg.constData(), nullptr);
        // Reached only when execl fails. _exit skips the exit handlers and stdio buffers inherited
        // from the parent, and the 127 makes the parent return -1.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // A failed fork or wait, a child ended by a signal and a nonzero exit code all give -1, which
    // main prints as the figure.
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    // Linux reports ru_maxrss in KiB, so dividing by 1024 gives MiB.
    return double(usage.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The children started by peakMiB take one of these two branches and leave before a feed is
    // built. Both modes get four arguments, though listing makes no use of the folder.
    if (argc == 4 && std::string(argv[1]) == "--list-once")
        return listOnce(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    if (argc == 4 && std::string(argv[1]) == "--import-once")
        return importOnce(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    QTemporaryDir dir;
    const QString feedPath = dir.filePath(QStringLiteral("feed.zip"));
    if (!writeFeed(feedPath))
        return 1;
    const std::string zipPath = feedPath.toStdString();
    std::uint64_t sum = 0;
    std::vector<double> imports, unzips;
    for (int round = 0; round < 7; ++round) {
        imports.push_back(seconds([&] {
            // A failed import would return early and pass for a fast one, so the run stops
            // instead.
            if (!importOnce(feedPath, dir.path()))
                std::abort();
        }));
        // The sum grows over all seven rounds and is printed at the end, so the reading has a
        // visible result.
        unzips.push_back(seconds([&] { sum += inflateAndRead(zipPath, members); }));
    }
    const double importMs = median(imports) * 1000.0;
    const double unzipMs = median(unzips) * 1000.0;
    const double peak = peakMiB(argv[0], "--import-once", feedPath, dir.path());
    const double listPeak = peakMiB(argv[0], "--list-once", feedPath, dir.path());
    std::printf("stop_times rows: %d, byte sum %llu\n", routeCount * tripsPerRoute * stopsPerTrip,
                static_cast<unsigned long long>(sum));
    std::printf("figure: gtfs_import_ms = %.1f\n", importMs);
    std::printf("figure: gtfs_unzip_ms = %.1f\n", unzipMs);
    std::printf("figure: gtfs_import_vs_unzip = %.2f (goal <= 1.5)\n", importMs / unzipMs);
    std::printf("figure: gtfs_import_peak_mb = %.1f (goal <= 50)\n", peak);
    std::printf("figure: gtfs_list_routes_peak_mb = %.1f\n", listPeak);
    return 0;
}
