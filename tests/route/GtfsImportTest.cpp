/*
 * Runs GTFS feeds through the importer and checks the route data, fares, readings and messages
 * that come out. The usual path starts from GtfsFeedMaker::small(), changes its in-memory files,
 * writes them to a temporary folder and reads them through importFrom(); tests of zips, caps and
 * cancelling open the feed themselves. An Outcome holds the imported route on success and an error
 * text otherwise, so tests assert `imported` before they use it. Saving is a separate step into
 * another folder, which lets a test compare that folder before and after.
 */
#include "route/core/GtfsImport.h"

#include "route/core/GtfsFeed.h"
#include "route/core/RouteCheck.h"
#include "route/core/RouteFolder.h"
#include "support/CaseName.h"
#include "support/GtfsFeedMaker.h"
#include "support/TempDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>
#include <zip.h>

namespace {

// A file that cannot be opened gives an empty array, so a comparison with known contents fails
// instead of stopping the test run.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList namesOf(const RouteData& data) {
    QStringList names;
    for (const FareRecord& stop : data.stops)
        names << stop.StopName;
    return names;
}

// The fares of cells 1..s of each stop s.
std::vector<std::vector<int>> triangleOf(const RouteData& data) {
    // Records are indexed from 0 but fare cells from 1, so the row of index s takes cells 1 to s +
    // 1: the first stop gives one fare, the fourth gives four.
    std::vector<std::vector<int>> rows;
    for (size_t s = 0; s < data.stops.size(); ++s) {
        rows.emplace_back();
        for (size_t k = 1; k <= s + 1; ++k)
            rows.back().push_back(data.stops[s].fare(int(k)));
    }
    return rows;
}

// Writes the feed, opens it and reads the route in one go. The open is checked with EXPECT because
// ASSERT works only in functions returning void. The feed is local, so callers use the outcome
// after the feed is gone.
GtfsImport::Outcome importFrom(const GtfsFeedMaker& maker, const GtfsImport::Request& request,
                               const QString& folder) {
    maker.writeFolder(folder);
    GtfsFeed feed;
    QString error;
    EXPECT_TRUE(feed.open(folder, &error)) << error.toStdString();
    return GtfsImport::read(feed, request);
}

// Sets the route alone; direction, trip and number keep their defaults unless the caller changes
// them.
GtfsImport::Request routeRequest(const QString& route) {
    GtfsImport::Request request;
    request.route = route;
    return request;
}

// The route may be given by its id or by its short name. An empty trip leaves the choice to the
// importer, and tripId is the trip it must then pick.
struct TripCase {
    const char* name;
    QString route;
    int direction;
    QString trip;
    QString tripId;
    QStringList stops;
};

class GtfsImportTrips : public testing::TestWithParam<TripCase> {};

// The route number 10 comes from the short name, as the request gives none. Tickets are numbered
// by position in the chosen trip, so they start at 1 for the return direction and the short
// working as well.
TEST_P(GtfsImportTrips, TakeTheStopsOfTheChosenTripInSequenceOrder) {
    TempDir dir;
    GtfsImport::Request request = routeRequest(GetParam().route);
    request.direction = GetParam().direction;
    request.trip = GetParam().trip;
    const GtfsImport::Outcome outcome = importFrom(GtfsFeedMaker::small(), request, dir.path());
    ASSERT_TRUE(outcome.imported) << outcome.error.toStdString();
    EXPECT_EQ(outcome.imported->tripId, GetParam().tripId);
    EXPECT_EQ(namesOf(outcome.imported->data), GetParam().stops);
    EXPECT_EQ(outcome.imported->number, 10);
    for (size_t s = 0; s < outcome.imported->data.stops.size(); ++s)
        EXPECT_EQ(outcome.imported->data.stops[s].TicketNumber, int(s + 1));
}

// Direction 0 has T1 with four stops and T2 with two, so T1 is taken when no trip is named. Naming
// T2 overrides that choice.
INSTANTIATE_TEST_SUITE_P(
    Requests, GtfsImportTrips,
    testing::Values(
        TripCase{
            "LongestTripOfDirectionZero", "R1", 0, {}, "T1", {"駅前", "市役所", "病院", "団地"}},
        TripCase{"RouteByShortName", "10", 0, {}, "T1", {"駅前", "市役所", "病院", "団地"}},
        TripCase{"DirectionOne", "R1", 1, {}, "T3", {"団地", "病院", "市役所", "駅前"}},
        TripCase{"ShortWorkingByTrip", "R1", 0, "T2", "T2", {"駅前", "市役所"}}),
    CaseName());

// Each fare is looked up by the zones of the boarding and the alighting stop. A rule of the route
// itself goes before one that names no route, and a rule of another route never counts.
TEST(GtfsImport, FaresComeFromTheZonesOwnRulesFirstAndOtherRoutesStayOut) {
    TempDir dir;
    const GtfsImport::Outcome outcome =
        importFrom(GtfsFeedMaker::small(), routeRequest("R1"), dir.path());
    ASSERT_TRUE(outcome.imported) << outcome.error.toStdString();
    // Z1→Z2 is R1's own 250, not the route-less 999; Z1→団地 (a zone of its
    // own) the route-less 300; 病院→団地 only R2 has, so it stays 0.
    const std::vector<std::vector<int>> expected{
        {200}, {200, 200}, {250, 250, 0}, {300, 300, 0, 0}};
    EXPECT_EQ(triangleOf(outcome.imported->data), expected);
    // The pairs are (stop, ticket). Cells 3 at stop 3 and 4 at stop 4 are zero as well but are not
    // listed: a ride from a stop to itself is not reported as a missing fare.
    EXPECT_EQ(outcome.imported->missingFares, (std::vector<std::pair<int, int>>{{4, 3}}));
    ASSERT_EQ(outcome.imported->notes.size(), 1);
    EXPECT_TRUE(outcome.imported->notes[0].contains(QStringLiteral("整理券 3")));
    // The route has four stops, so cell 5 belongs to no ticket and must stay zero.
    EXPECT_EQ(outcome.imported->data.stops[0].fare(5), 0);
}

// Without fare_rules.txt there are no zones to match, so the single price fills the whole
// triangle. That includes the cells of a stop to itself, which stay zero in the zone test when no
// rule covers them.
TEST(GtfsImport, OneFareWithoutRulesIsAFlatFare) {
    TempDir dir;
    GtfsFeedMaker maker = GtfsFeedMaker::small();
    maker.files.remove("fare_rules.txt");
    maker.files["fare_attributes.txt"] = "fare_id,price,currency_type\nFLAT,220,JPY\n";
    const GtfsImport::Outcome outcome = importFrom(maker, routeRequest("R1"), dir.path());
    ASSERT_TRUE(outcome.imported) << outcome.error.toStdString();
    EXPECT_EQ(
        triangleOf(outcome.imported->data),
        (std::vector<std::vector<int>>{{220}, {220, 220}, {220, 220, 220}, {220, 220, 220, 220}}));
    EXPECT_TRUE(outcome.imported->missingFares.empty());
}

// There is one announcement per stop, the first stop included, so index 1 is the second stop. Only
// the last one carries the word for the terminal.
TEST(GtfsImport, AnnouncementsNameEachStopAndTheLastAsTheTerminal) {
    TempDir dir;
    const GtfsImport::Outcome outcome =
        importFrom(GtfsFeedMaker::small(), routeRequest("R1"), dir.path());
    ASSERT_TRUE(outcome.imported);
    const auto& items = outcome.imported->data.announcements;
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[1].AnnounceText, QStringLiteral("次は、市役所です。"));
    EXPECT_EQ(items[3].AnnounceText, QStringLiteral("次は、終点、団地です。"));
}

struct TranslationCase {
    const char* name;
    QByteArray translations;
};

class GtfsImportTranslations : public testing::TestWithParam<TranslationCase> {};

// The forms differ but must give the same result. Only two of the four stops have an English name
// and the list ends after the last of them; 団地 has no reading and so gets no entry.
TEST_P(GtfsImportTranslations, GiveReadingsAndEnglishNames) {
    TempDir dir;
    GtfsFeedMaker maker = GtfsFeedMaker::small();
    maker.files["translations.txt"] = GetParam().translations;
    const GtfsImport::Outcome outcome = importFrom(maker, routeRequest("R1"), dir.path());
    ASSERT_TRUE(outcome.imported) << outcome.error.toStdString();
    EXPECT_EQ(outcome.imported->data.englishNames, (QStringList{"Station", "City Hall, Main"}));
    const QVector<ReadingDictionary::Entry> expected{
        {"駅前", "えきまえ"}, {"市役所", "しやくしょ"}, {"病院", "びょういん"}};
    EXPECT_EQ(outcome.imported->readings, expected);
}

// In the second case the columns are shuffled, so they must be found by their header names; some
// rows name the stop by record_id and others by field_value. The last row of the older form has
// the language ja, which is neither a reading nor an English name and must add nothing.
INSTANTIATE_TEST_SUITE_P(
    Forms, GtfsImportTranslations,
    testing::Values(
        TranslationCase{"Current", GtfsFeedMaker::small().files["translations.txt"]},
        TranslationCase{"CurrentInAnotherColumnOrder",
                        "field_value,record_id,language,translation,field_name,table_name\r\n"
                        ",S1,ja-Hrkt,えきまえ,stop_name,stops\r\n"
                        ",S1,en,Station,stop_name,stops\r\n"
                        "市役所,,ja-Hrkt,しやくしょ,stop_name,stops\r\n"
                        "市役所,,en,\"City Hall, Main\",stop_name,stops\r\n"
                        ",S3,ja-Hrkt,びょういん,stop_name,stops\r\n"},
        TranslationCase{"Older", "trans_id,lang,translation\n"
                                 "駅前,ja-Hrkt,えきまえ\n駅前,en,Station\n"
                                 "市役所,ja-Hrkt,しやくしょ\n市役所,en,\"City Hall, Main\"\n"
                                 "病院,ja-Hrkt,びょういん\n病院,ja,病院\n"}),
    CaseName());

// The description of S1 holds a comma, doubled quotes and a line break. Splitting at plain commas
// or line ends would shift the later columns, and the stop names would come out of the wrong
// fields.
TEST(GtfsImport, QuotedFieldsWithCommasQuotesAndLineBreaksAreRead) {
    TempDir dir;
    GtfsFeedMaker maker = GtfsFeedMaker::small();
    maker.files["stops.txt"] = "stop_id,stop_desc,stop_name,zone_id\n"
                               "S1,\"north, \"\"old\"\"\ngate\",駅前,Z1\n"
                               "S2,,\"市役所\",Z1\nS3,,病院,Z2\nS4,,団地,\n";
    const GtfsImport::Outcome outcome = importFrom(maker, routeRequest("R1"), dir.path());
    ASSERT_TRUE(outcome.imported) << outcome.error.toStdString();
    EXPECT_EQ(namesOf(outcome.imported->data), (QStringList{"駅前", "市役所", "病院", "団地"}));
}

// T1 and T2 both count as trips of direction 0, while the first stop, the last stop and the count
// of 4 are those of the longer T1.
TEST(GtfsImport, RoutesAreListedWithTheirDirections) {
    TempDir dir;
    GtfsFeedMaker::small().writeFolder(dir.path());
    GtfsFeed feed;
    QString error;
    ASSERT_TRUE(feed.open(dir.path(), &error));
    const auto routes = GtfsImport::routes(feed, &error);
    ASSERT_TRUE(routes) << error.toStdString();
    // The size is asserted before the elements are used, since indexing past the end of a vector
    // is undefined.
    ASSERT_EQ(routes->size(), 2u);
    const GtfsImport::Route& r1 = (*routes)[0];
    EXPECT_EQ(r1.id, QStringLiteral("R1"));
    EXPECT_EQ(r1.shortName, QStringLiteral("10"));
    EXPECT_EQ(r1.longName, QStringLiteral("駅前線（病院・団地）"));
    ASSERT_EQ(r1.directions.size(), 2u);
    EXPECT_EQ(r1.directions[0].trips, 2);
    EXPECT_EQ(r1.directions[0].firstStop, QStringLiteral("駅前"));
    EXPECT_EQ(r1.directions[0].lastStop, QStringLiteral("団地"));
    EXPECT_EQ(r1.directions[0].stops, 4);
    EXPECT_EQ(r1.directions[1].id, 1);
    EXPECT_EQ(r1.directions[1].firstStop, QStringLiteral("団地"));
}

// The files of a folder and their bytes.
QMap<QString, QByteArray> snapshot(const QString& folder) {
    // Hidden files are included so that a leftover temporary file shows up too. Subfolders are not
    // entered, so the bare file name is enough as a key, and the map's sorted keys make two
    // snapshots comparable whatever order the iterator returns.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QFileInfo(path).fileName(), readAll(path));
    }
    return files;
}

// `spoil` edits the small feed before it is written. `says` may stand anywhere in the error text,
// so a case can pin down just the file, line or value that must be named.
struct BadFeed {
    const char* name;
    std::function<void(GtfsFeedMaker&)> spoil;
    GtfsImport::Request request;
    QString says;
};

class GtfsImportBadFeeds : public testing::TestWithParam<BadFeed> {};

// The route folder starts with two files that a save could change. The checks before the save are
// EXPECTs, so the test runs on when an import is accepted against expectation.
TEST_P(GtfsImportBadFeeds, AreRefusedSayingWhyAndNothingIsWritten) {
    TempDir feedDir;
    TempDir routeDir;
    routeDir.write("readings.csv", "駅前,えきまえ\n");
    routeDir.write("10.hy3", "old");
    const QMap<QString, QByteArray> before = snapshot(routeDir.path());
    GtfsFeedMaker maker = GtfsFeedMaker::small();
    GetParam().spoil(maker);
    const GtfsImport::Outcome outcome = importFrom(maker, GetParam().request, feedDir.path());
    EXPECT_FALSE(outcome.imported);
    EXPECT_TRUE(outcome.error.contains(GetParam().says)) << outcome.error.toStdString();
    // Reached only when the feed was accepted after all. Saving then goes on as a user would, and
    // the snapshot below shows what it did to the folder.
    if (outcome.imported) {
        QStringList notes;
        QString error;
        GtfsImport::save(routeDir.path(), *outcome.imported, &notes, &error);
    }
    EXPECT_EQ(snapshot(routeDir.path()), before);
}

// The file name is captured by value because the returned function runs long after this call has
// ended.
std::function<void(GtfsFeedMaker&)> without(const QString& file) {
    return [file](GtfsFeedMaker& maker) { maker.files.remove(file); };
}

// Replaces each occurrence of `from` in the file, so the text must be specific enough to hit only
// the intended place, such as "T3,1" for the direction of trip T3.
std::function<void(GtfsFeedMaker&)> replacing(const QString& file, const QByteArray& from,
                                              const QByteArray& to) {
    return [=](GtfsFeedMaker& maker) { maker.files[file].replace(from, to); };
}

// Trip T1 with `count` stops, all of them S1.
std::function<void(GtfsFeedMaker&)> longTrip(int count) {
    // The new rows come on top of the trip's own four. With a count of 301 - 3 = 298 the trip has
    // 302 stops, one more than the board takes. The sequence numbers from 10 up keep the rows
    // distinct.
    return [count](GtfsFeedMaker& maker) {
        QByteArray& times = maker.files["stop_times.txt"];
        for (int i = 10; i < 10 + count; ++i)
            times += "T1,08:00:00,08:00:00,S1," + QByteArray::number(i) + "\n";
    };
}

// Gives the route number outright, so the import does not depend on the short name being a number.
GtfsImport::Request numbered(const QString& route) {
    GtfsImport::Request request = routeRequest(route);
    request.number = 5;
    return request;
}

INSTANTIATE_TEST_SUITE_P(
    Feeds, GtfsImportBadFeeds,
    testing::Values(
        BadFeed{"NoStopsFile", without("stops.txt"), routeRequest("R1"),
                QStringLiteral("必須ファイル stops.txt がありません")},
        BadFeed{"NoStopTimesFile", without("stop_times.txt"), routeRequest("R1"),
                QStringLiteral("stop_times.txt")},
        BadFeed{"NoSequenceColumn", replacing("stop_times.txt", "stop_sequence", "seq"),
                routeRequest("R1"),
                QStringLiteral("stop_times.txt に必須の列 stop_sequence がありません")},
        BadFeed{"NoStopNameColumn", replacing("stops.txt", "stop_name", "name"), routeRequest("R1"),
                QStringLiteral("stops.txt に必須の列 stop_name がありません")},
        BadFeed{"StopNotInStops", replacing("stops.txt", "S3,", "S33,"), routeRequest("R1"),
                QStringLiteral("stops.txt に停留所 S3")},
        BadFeed{"MoreStopsThanTheBoardHolds", longTrip(RouteCheck::maxStops - 3),
                routeRequest("R1"), QStringLiteral("302 あります。運賃表示器に入るのは 301 まで")},
        BadFeed{"NameCp932CannotHold", replacing("stops.txt", "病院", "病院🚌"), routeRequest("R1"),
                QStringLiteral("停留所 3「病院🚌」: ") + RouteCheck::stopNameProblem("🚌")},
        BadFeed{"PriceNotWholeYen", replacing("fare_attributes.txt", "F2,250", "F2,250.5"),
                routeRequest("R1"), QStringLiteral("運賃「250.5」が円の整数")},
        BadFeed{"PriceNotANumber", replacing("fare_attributes.txt", "F1,200", "F1,二百"),
                routeRequest("R1"), QStringLiteral("fare_attributes.txt の 2 行目")},
        BadFeed{"ContainsId", replacing("fare_rules.txt", "F1,R1,Z1,Z1,", "F1,R1,Z1,Z1,Z2"),
                routeRequest("R1"), QStringLiteral("fare_rules.txt の 2 行目は contains_id")},
        BadFeed{"UnknownRoute", [](GtfsFeedMaker&) {}, routeRequest("R7"),
                QStringLiteral("routes.txt に系統 R7 がありません")},
        BadFeed{"NoTripInDirection", replacing("trips.txt", "T3,1", "T3,0"),
                [] {
                    // T3 is the trip of direction 1. Once it is moved to direction 0, nothing is
                    // left for this request to choose from.
                    GtfsImport::Request request = routeRequest("R1");
                    request.direction = 1;
                    return request;
                }(),
                QStringLiteral("方向 1")},
        BadFeed{"UnknownTrip", [](GtfsFeedMaker&) {},
                [] {
                    // The route exists here, so the message must be about the trip and not about
                    // the route.
                    GtfsImport::Request request = routeRequest("R1");
                    request.trip = "T9";
                    return request;
                }(),
                QStringLiteral("便 T9 がありません")},
        BadFeed{"ShortNameNotANumber", replacing("routes.txt", "R1,A,10", "R1,A,急行"),
                routeRequest("R1"), QStringLiteral("--number")},
        BadFeed{"UnclosedQuote", replacing("stop_times.txt", "T1,08:05:00", "T1,\"08:05:00"),
                numbered("R1"), QStringLiteral("stop_times.txt: 9 行目の引用符")}),
    CaseName());

// The failure kind lets a caller tell a number that is merely needed from a feed that cannot be
// used. The same feed is imported once the request brings a number.
TEST(GtfsImport, ShortNameThatIsNoNumberAsksForOne) {
    TempDir dir;
    GtfsFeedMaker maker = GtfsFeedMaker::small();
    maker.files["routes.txt"].replace("R1,A,10", "R1,A,急行");
    EXPECT_EQ(importFrom(maker, routeRequest("R1"), dir.path()).failure,
              GtfsImport::Failure::NeedsNumber);
    // 急行 is now the short name, so it still finds the route although it cannot serve as its
    // number; the 5 of the request is used instead.
    const GtfsImport::Outcome numberedOutcome = importFrom(maker, numbered("急行"), dir.path());
    ASSERT_TRUE(numberedOutcome.imported) << numberedOutcome.error.toStdString();
    EXPECT_EQ(numberedOutcome.imported->number, 5);
}

// The folder's own readings keep their place and their values, and the feed's new ones are added
// behind them. A reading that differs is not taken over but mentioned in a note.
TEST(GtfsImport, SavedRouteIsWhatTheFolderLoadsAndReadingsAreMerged) {
    TempDir feedDir;
    TempDir routeDir;
    // The operator's entry for 市役所 differs from the feed's and stays.
    routeDir.write("readings.csv", "市役所,しやくしょう\n港,みなと\n");
    const GtfsImport::Outcome outcome =
        importFrom(GtfsFeedMaker::small(), routeRequest("R1"), feedDir.path());
    ASSERT_TRUE(outcome.imported);
    QStringList notes;
    QString error;
    ASSERT_TRUE(GtfsImport::save(routeDir.path(), *outcome.imported, &notes, &error))
        << error.toStdString();
    // Only 市役所 is in both with different readings. 港 is known to the folder alone and the other
    // names to the feed alone, so they give no note.
    ASSERT_EQ(notes.size(), 1) << notes.join('\n').toStdString();
    EXPECT_TRUE(notes[0].contains(QStringLiteral("しやくしょう"))) << notes[0].toStdString();

    // "10" is the number taken from the short name, and the saved files are named after it.
    // Loading them back must give equal data, so what the import produces has to survive the file
    // formats.
    const RouteFolder::Loaded loaded = RouteFolder::load(routeDir.path(), "10");
    EXPECT_TRUE(loaded.fareMessage.isEmpty()) << loaded.fareMessage.toStdString();
    EXPECT_TRUE(loaded.broadcastMessage.isEmpty());
    EXPECT_EQ(loaded.data, outcome.imported->data);
    // The English names are numbered by stop and end with CRLF. The name with a comma is quoted,
    // since it would otherwise read as two fields.
    EXPECT_EQ(readAll(routeDir.filePath("10en.csv")), "1,Station\r\n2,\"City Hall, Main\"\r\n");
    const QVector<ReadingDictionary::Entry> readings =
        ReadingDictionary::entriesOf(readAll(routeDir.filePath("readings.csv")), "readings.csv");
    const QVector<ReadingDictionary::Entry> expected{
        {"市役所", "しやくしょう"}, {"港", "みなと"}, {"駅前", "えきまえ"}, {"病院", "びょういん"}};
    EXPECT_EQ(readings, expected);
}

// The readings file is one byte over its limit and is found although its name is in capitals. It
// has to be read before the first write, or the folder would be left with route files whose
// readings were never merged.
TEST(GtfsImport, UnreadableReadingsStopTheSaveBeforeAnyFileIsWritten) {
    TempDir feedDir;
    TempDir routeDir;
    routeDir.write("READINGS.CSV", QByteArray(ReadingDictionary::maxFileBytes + 1, 'a'));
    const GtfsImport::Outcome outcome =
        importFrom(GtfsFeedMaker::small(), routeRequest("R1"), feedDir.path());
    ASSERT_TRUE(outcome.imported);
    QStringList notes;
    QString error;
    EXPECT_FALSE(GtfsImport::save(routeDir.path(), *outcome.imported, &notes, &error));
    EXPECT_TRUE(error.contains("READINGS.CSV")) << error.toStdString();
    EXPECT_EQ(QDir(routeDir.path()).entryList(QDir::Files), QStringList{"READINGS.CSV"});
}

// The members are stored as feed/stops.txt and so on, so they must be found below a folder in the
// archive as well as at its top.
TEST(GtfsImport, ZipFeedIsReadAlsoWithItsFilesInAFolder) {
    TempDir dir;
    const QString zipPath = dir.filePath("feed.zip");
    GtfsFeedMaker::small().writeZip(zipPath, "feed/");
    GtfsFeed feed;
    QString error;
    ASSERT_TRUE(feed.open(zipPath, &error)) << error.toStdString();
    const GtfsImport::Outcome outcome = GtfsImport::read(feed, routeRequest("R1"));
    ASSERT_TRUE(outcome.imported) << outcome.error.toStdString();
    EXPECT_EQ(namesOf(outcome.imported->data), (QStringList{"駅前", "市役所", "病院", "団地"}));
}

// The limit has to hold for a zip member and for a plain file alike, so the same feed is read in
// both forms.
TEST(GtfsImport, MemberInflatingBeyondTheCapIsRefused) {
    TempDir dir;
    GtfsFeedMaker maker = GtfsFeedMaker::small();
    // Two megabytes of line ends pack into a few kilobytes.
    maker.files["stop_times.txt"] += QByteArray(2 * 1024 * 1024, '\n');
    const QString zipPath = dir.filePath("bomb.zip");
    maker.writeZip(zipPath);
    for (const QString& path : {zipPath, dir.path() + "/folder"}) {
        if (!path.endsWith(".zip"))
            maker.writeFolder(path);
        GtfsFeed feed;
        QString error;
        ASSERT_TRUE(feed.open(path, &error)) << error.toStdString();
        // The cap is lowered to 1048576 bytes after opening, while stop_times.txt holds more than
        // 2097152. Opening must succeed, so the refusal can come only from reading the file.
        feed.setMemberCap(1024 * 1024);
        const GtfsImport::Outcome outcome = GtfsImport::read(feed, routeRequest("R1"));
        EXPECT_FALSE(outcome.imported);
        EXPECT_TRUE(outcome.error.contains("stop_times.txt")) << outcome.error.toStdString();
        EXPECT_TRUE(outcome.error.contains("1 MB")) << outcome.error.toStdString();
    }
}

// A zip whose headers claim a small stop_times.txt that really holds more
// than the cap: the claim passes, the inflating is stopped at the cap.
TEST(GtfsImport, MemberThatLiesAboutItsSizeIsStoppedAtTheCap) {
    TempDir dir;
    const QString zipPath = dir.filePath("liar.zip");
    {
        // This block ends before the bytes are changed, so the archive is complete on disk by
        // then.
        int error = 0;
        zip_t* archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE, &error);
        ASSERT_TRUE(archive);
        GtfsFeedMaker maker = GtfsFeedMaker::small();
        maker.files["stop_times.txt"] += QByteArray(2 * 1024 * 1024, '\n');
        // The last argument 0 of zip_source_buffer leaves the buffers in our hands. libzip reads
        // them only in zip_close, so the maker must stay alive and unchanged until then.
        for (auto it = maker.files.cbegin(); it != maker.files.cend(); ++it) {
            zip_source_t* source = zip_source_buffer(archive, it.value().constData(),
                                                     zip_uint64_t(it.value().size()), 0);
            const zip_int64_t index =
                zip_file_add(archive, it.key().toUtf8().constData(), source, 0);
            // Stored as it is, so that only the size fields need changing.
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
        }
        // The archive is written here and not while members are added, so a failure in writing
        // shows only in this result.
        ASSERT_EQ(zip_close(archive), 0);
    }
    QFile file(zipPath);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const QByteArray name = "stop_times.txt";
    // The uncompressed size of the member in its local header (22 bytes in)
    // and in the central directory (24 bytes in), both made 100.
    const auto claimSmall = [&](const QByteArray& signature, int sizeOffset, int nameOffset) {
        // The signature bytes may also occur inside stored data, and each member has a header of
        // its own. Comparing the name at its offset picks the header that is meant; otherwise the
        // search goes on behind the signature.
        for (qsizetype at = bytes.indexOf(signature); at >= 0;
             at = bytes.indexOf(signature, at + 4)) {
            if (bytes.mid(at + nameOffset, name.size()) != name)
                continue;
            // 100 as a four-byte number with the lowest byte first, the order zip uses. Four bytes
            // replace four, so the archive keeps its length and the offsets stored in it stay
            // valid.
            const char hundred[4] = {100, 0, 0, 0};
            bytes.replace(at + sizeOffset, 4, hundred, 4);
            return true;
        }
        // No matching header was found. The caller asserts on this, so the test cannot run on with
        // an unchanged archive.
        return false;
    };
    // Both places are changed, as a reader may take the size from either the local header or the
    // central directory.
    ASSERT_TRUE(claimSmall(QByteArray("PK\x03\x04", 4), 22, 30));
    ASSERT_TRUE(claimSmall(QByteArray("PK\x01\x02", 4), 24, 46));
    // readAll() left the position at the end, so writing without going back would append a second
    // copy. Closing flushes the bytes before libzip opens the file.
    file.seek(0);
    file.write(bytes);
    file.close();
    {
        // The claim is what the zip's reader now sees.
        int error = 0;
        zip_t* archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &error);
        ASSERT_TRUE(archive);
        zip_stat_t stat;
        ASSERT_EQ(zip_stat(archive, "stop_times.txt", 0, &stat), 0);
        // Without this check the test could pass for another reason: a reader that still saw the
        // true size would refuse the member before inflating anything.
        EXPECT_EQ(stat.size, 100u);
        // Closes the archive without writing anything back to it.
        zip_discard(archive);
    }

    GtfsFeed feed;
    QString error;
    ASSERT_TRUE(feed.open(zipPath, &error)) << error.toStdString();
    // The claimed 100 bytes lie well below this cap, so a check of the stated size lets the member
    // through and only counting the bytes as they come can stop it.
    feed.setMemberCap(1024 * 1024);
    const GtfsImport::Outcome outcome = GtfsImport::read(feed, routeRequest("R1"));
    EXPECT_FALSE(outcome.imported);
    EXPECT_TRUE(
        outcome.error.contains(QStringLiteral("stop_times.txt は展開すると 1 MB を超えます")))
        << outcome.error.toStdString();
}

// The content decides and not the ending of the name: the refusal comes from open(), before a
// route is asked for.
TEST(GtfsImport, NotAZipIsRefused) {
    TempDir dir;
    GtfsFeed feed;
    QString error;
    EXPECT_FALSE(feed.open(dir.write("feed.zip", "not a zip at all"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("zip ファイルとして読めません")))
        << error.toStdString();
}

// The flag is set before the read starts, so the outcome does not depend on timing. Control holds
// only a pointer to it, so the flag must outlive the call. Cancelling has a failure kind of its
// own, apart from feed errors.
TEST(GtfsImport, CancelledReadStops) {
    TempDir dir;
    GtfsFeedMaker::small().writeFolder(dir.path());
    GtfsFeed feed;
    QString error;
    ASSERT_TRUE(feed.open(dir.path(), &error));
    std::atomic_bool cancelled = true;
    GtfsImport::Control control;
    control.cancelled = &cancelled;
    EXPECT_EQ(GtfsImport::read(feed, routeRequest("R1"), control).failure,
              GtfsImport::Failure::Cancelled);
}

} // namespace
