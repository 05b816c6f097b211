/*
 * Carries out the import-gtfs command: with no route named it lists the feed's routes on the
 * standard output, otherwise it reads one route and saves it into the -o folder. The arguments are
 * checked before the feed is opened; only a missing route number can turn up later, when the read
 * asks for one. Notes on the way go out through tool.fail with code 0 and the returned value
 * dropped, so they leave the exit code alone.
 */
#include "ImportGtfsCommand.h"

#include "CommandLineTool.h"
#include "route/core/GtfsFeed.h"
#include "route/core/GtfsImport.h"
#include "route/core/RouteCheck.h"

#include <QDir>
#include <QMap>

namespace {

// One line a route, cells parted by tabs; each direction adds one cell of its own, so a route run
// both ways has five cells and a one-way route four.
void listRoutes(const std::vector<GtfsImport::Route>& routes) {
    QString text =
        QStringLiteral("route_id\t系統番号\t系統名\t方向: 便数 始点 → 終点（停留所数）\n");
    for (const GtfsImport::Route& route : routes) {
        text += route.id + u'\t' + route.shortName + u'\t' + route.longName;
        for (const GtfsImport::Direction& direction : route.directions)
            text += QStringLiteral("\t%1: %2 便 %3 → %4（%5）")
                        .arg(direction.id)
                        .arg(direction.trips)
                        .arg(direction.firstStop, direction.lastStop)
                        .arg(direction.stops);
        text += u'\n';
    }
    CommandLineTool::print(stdout, text);
}

// Empty both for text that is no whole number and for one outside low to high, ends included: "2"
// for 0 to 1 converts, then fails the range.
std::optional<int> numberArgument(const QString& text, int low, int high) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= low && value <= high ? std::optional<int>(value) : std::nullopt;
}

} // namespace

int importGtfs(const CommandLineTool& tool, const QStringList& args) {
    static const QStringList keys = {"-o", "--route", "--direction", "--trip", "--number"};
    QMap<QString, QString> options;
    QString feedPath;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // An option in last place has no value, so it falls through; its leading dash keeps it
        // from being taken as the feed path, and it is refused. A repeated option keeps its last
        // value.
        if (keys.contains(args[i]) && i + 1 < args.size()) {
            options.insert(args[i], args[i + 1]);
            ++i;
        } else if (feedPath.isEmpty() && !args[i].startsWith(u'-'))
            feedPath = args[i];
        else
            return tool.usageError(QStringLiteral("使えない引数です: ") + args[i]);
    }
    if (feedPath.isEmpty())
        return tool.usageError(
            QStringLiteral("import-gtfs には GTFS-JP の zip かフォルダーを指定します"));
    GtfsImport::Request request;
    request.route = options.value(QStringLiteral("--route"));
    request.trip = options.value(QStringLiteral("--trip"));
    if (options.contains(QStringLiteral("--direction"))) {
        const auto direction = numberArgument(options.value(QStringLiteral("--direction")), 0, 1);
        if (!direction)
            return tool.usageError(QStringLiteral("--direction は 0 か 1 です"));
        request.direction = *direction;
    }
    if (options.contains(QStringLiteral("--number"))) {
        request.number = numberArgument(options.value(QStringLiteral("--number")), 0,
                                        GtfsImport::maxRouteNumber);
        if (!request.number)
            return tool.usageError(QStringLiteral("--number は 0 から %1 までの系統番号です")
                                       .arg(GtfsImport::maxRouteNumber));
    }
    // Listing writes no files, so only a named route needs the folder. An empty --route value
    // counts as none and lists.
    if (!request.route.isEmpty() && !options.contains(QStringLiteral("-o")))
        return tool.usageError(
            QStringLiteral("import-gtfs --route には -o フォルダー を指定します"));

    GtfsFeed feed;
    QString error;
    if (!feed.open(feedPath, &error))
        return tool.fail(error);
    if (request.route.isEmpty()) {
        const auto routes = GtfsImport::routes(feed, &error);
        if (!routes)
            return tool.fail(error);
        listRoutes(*routes);
        return CommandLineTool::Ok;
    }
    const GtfsImport::Outcome outcome = GtfsImport::read(feed, request);
    // The user can cure this with another argument, so it ends as a usage error rather than a
    // failed import.
    if (outcome.failure == GtfsImport::Failure::NeedsNumber)
        return tool.usageError(outcome.error);
    if (!outcome.imported)
        return tool.fail(outcome.error);
    const GtfsImport::Imported& imported = *outcome.imported;
    for (const QString& note : imported.notes)
        tool.fail(note, 0);
    for (const RouteCheck::Problem& note : RouteCheck::notes(imported.data.stops))
        tool.fail(QStringLiteral("停留所 %1: %2").arg(note.stop).arg(note.message), 0);
    const QString folder = options.value(QStringLiteral("-o"));
    if (!QDir().mkpath(folder))
        return tool.fail(QStringLiteral("フォルダー %1 を作れません").arg(folder));
    QStringList notes;
    // The notes are printed before the result is looked at, so they appear even when the save
    // fails.
    const bool saved = GtfsImport::save(folder, imported, &notes, &error);
    for (const QString& note : notes)
        tool.fail(note, 0);
    if (!saved)
        return tool.fail(error);
    CommandLineTool::print(stdout,
                           QStringLiteral("系統 %1（便 %2、停留所 %3）を %4 として書きました。\n")
                               .arg(imported.routeId, imported.tripId)
                               .arg(imported.data.stops.size())
                               .arg(imported.number));
    return CommandLineTool::Ok;
}
