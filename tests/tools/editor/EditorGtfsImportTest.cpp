// ファイル → GTFS-JPから読み込む: a feed's route becomes the route in the
// editor, with its fares, readings and English names, saved as usual.

#include "EditorFixture.h"
#include "FareMatrixModel.h"
#include "FeedWork.h"
#include "GtfsRouteDialog.h"
#include "StopsModel.h"
#include "platform/ui/ModalDialog.h"
#include "route/core/RouteFolder.h"
#include "support/GtfsFeedMaker.h"

#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <thread>

namespace {

// Imports a small GTFS feed into an editor that already has sample route 12 open. The constructor
// writes the feed to disk and installs a driver that answers the route dialog as a user would,
// picking a row and accepting, and notes what the dialog offered. The tests then call importFeed
// and check the document, the tables and the message boxes. Tests that need a different feed
// change the maker's files and write them to another folder, since the first copy is already on
// disk.
class EditorGtfsImport : public EditorFixture {
protected:
    EditorGtfsImport() {
        // Gives the folder its own reading of 市役所, so that the import meets a word already in the
        // dictionary.
        dir.write("readings.csv", "市役所,しやくしょう\n");
        window.openRoute(sampleFolder(), QStringLiteral("12"));
        // Drops anything said while opening route 12, so the tests can count the import's boxes
        // alone.
        messages.clear();
        feed.writeFolder(dir.filePath("feed"));
        ModalDialog::setDriver([this](QDialog& dialog) {
            auto* routes = qobject_cast<GtfsRouteDialog*>(&dialog);
            if (!routes)
                return int(QDialog::Rejected);
            ++routeDialogs;
            offered = routes->table().rowCount();
            // The row is selected before the number is read, because the number offered belongs to
            // the selected route: row 0 gives 10.
            routes->table().selectRow(pickRow);
            offeredNumber = routes->numberEdit().text();
            return int(QDialog::Accepted);
        });
    }
    // The driver holds a pointer to this fixture and must not outlive it.
    ~EditorGtfsImport() override { ModalDialog::setDriver({}); }

    GtfsFeedMaker feed = GtfsFeedMaker::small();
    int pickRow = 0;
    int routeDialogs = 0;
    int offered = 0;
    QString offeredNumber;
};

TEST_F(EditorGtfsImport, ChosenRouteIsShownWithFaresReadingsAndEnglishNames) {
    // A file inside the feed's folder stands for the whole feed; the other tests pass the folder
    // itself.
    ASSERT_TRUE(window.importFeed(dir.filePath("feed/stops.txt")));
    // R1 in both directions and R2 in one.
    EXPECT_EQ(offered, 3);
    EXPECT_EQ(offeredNumber, QStringLiteral("10"));
    ASSERT_EQ(doc.stopCount(), 4);
    EXPECT_EQ(doc.data().stops[3].StopName, QStringLiteral("団地"));
    EXPECT_TRUE(doc.isModified());
    // The imported route has no number in the document until it is saved, so it is no longer tied
    // to route 12.
    EXPECT_TRUE(doc.route().isEmpty());

    QAbstractItemModel& stops = *window.stopsView().model();
    EXPECT_EQ(stops.index(1, StopsModel::englishColumn).data().toString(),
              QStringLiteral("City Hall, Main"));
    EXPECT_EQ(stops.headerData(StopsModel::englishColumn, Qt::Horizontal).toString(),
              QStringLiteral("英語名"));
    // Shown beside the name.
    EXPECT_EQ(window.stopsView().horizontalHeader()->visualIndex(StopsModel::englishColumn), 1);

    QAbstractItemModel& fares = *window.faresView().model();
    // Rows are stops and columns are tickets, both from 0: (2, 0) is ticket 1 at stop 3, and (3,
    // 2) below is ticket 3 at stop 4.
    EXPECT_EQ(fares.index(2, 0).data().toInt(), 250);
    // 病院 → 団地 has no rule for this route: marked, and said.
    EXPECT_TRUE(fares.index(3, 2).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(fares.index(3, 1).data(Qt::BackgroundRole).isValid());
    // The missing fare and the differing reading share one box.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("整理券 3"))) << messages[0].toStdString();
    // The folder's reading of 市役所 stays; the feed's others are added.
    EXPECT_TRUE(messages[0].contains(QStringLiteral("しやくしょう"))) << messages[0].toStdString();
    // The order counts in this comparison: the folder's own entry comes first, then those added
    // from the feed.
    const QVector<ReadingDictionary::Entry> readings{
        {"市役所", "しやくしょう"}, {"駅前", "えきまえ"}, {"病院", "びょういん"}};
    EXPECT_EQ(doc.state().readings, readings);
}

TEST_F(EditorGtfsImport, ImportedRouteIsSavedAsUsualWithItsEditedEnglishNames) {
    ASSERT_TRUE(window.importFeed(dir.filePath("feed")));
    QAbstractItemModel& stops = *window.stopsView().model();
    ASSERT_TRUE(stops.setData(stops.index(3, StopsModel::englishColumn), "Danchi", Qt::EditRole));
    ASSERT_TRUE(window.saveRoute(dir.path(), QStringLiteral("10")));
    // Stop numbers start at 1 and a stop without an English name gets no line, so 3 is skipped.
    // The name with a comma is quoted.
    EXPECT_EQ(readAll(dir.filePath("10en.csv")),
              "1,Station\r\n2,\"City Hall, Main\"\r\n4,Danchi\r\n");
    // Reads the files back from disk, so the comparison doesn't rest on what the editor still
    // holds in memory.
    const RouteFolder::Loaded loaded = RouteFolder::load(dir.path(), QStringLiteral("10"));
    EXPECT_TRUE(loaded.fareMessage.isEmpty()) << loaded.fareMessage.toStdString();
    EXPECT_EQ(loaded.data.stops, doc.data().stops);
    EXPECT_EQ(loaded.data.announcements.value(3).AnnounceText,
              QStringLiteral("次は、終点、団地です。"));
    EXPECT_TRUE(readAll(dir.filePath("readings.csv")).contains("駅前"));
    // Route 12 beside it is untouched.
    EXPECT_EQ(readAll(dir.filePath("12.hy3")), readAll(FAREBOARD_SAMPLES_DIR "/12.hy3"));
}

TEST_F(EditorGtfsImport, EnglishNamesFollowTheirStopsWhenStopsMove) {
    ASSERT_TRUE(window.importFeed(dir.filePath("feed")));
    doc.moveStop(0, 3);
    // The feed names only the first two of four stops. Moving the first to the end fills the list
    // with blanks up to the stop count, so that Station can stand fourth.
    EXPECT_EQ(doc.data().englishNames, (QStringList{"City Hall, Main", "", "", "Station"}));
    // Removing the first stop takes City Hall, Main with it, and the stop inserted in its place
    // starts with a blank name.
    doc.removeStop(0);
    doc.insertStop(0);
    EXPECT_EQ(doc.data().englishNames, (QStringList{"", "", "", "Station"}));
    // One undo for each of the move, the removal and the insertion; the list returns to its two
    // entries, without the blanks.
    doc.undoStack().undo();
    doc.undoStack().undo();
    doc.undoStack().undo();
    EXPECT_EQ(doc.data().englishNames, (QStringList{"Station", "City Hall, Main"}));
}

TEST_F(EditorGtfsImport, BadFeedIsReportedAndTheOpenRouteStays) {
    feed.files["stops.txt"].replace("stop_name", "name");
    feed.writeFolder(dir.filePath("bad"));
    EXPECT_FALSE(window.importFeed(dir.filePath("bad")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("stops.txt に必須の列 stop_name がありません")))
        << messages[0].toStdString();
    // The failed import leaves the document as the constructor opened it.
    EXPECT_EQ(doc.route(), QStringLiteral("12"));
    EXPECT_FALSE(doc.isModified());
}

TEST_F(EditorGtfsImport, RouteNumberIsAskedForWhenTheShortNameIsNone) {
    feed.files["routes.txt"].replace("R1,A,10", "R1,A,急行");
    feed.writeFolder(dir.filePath("express"));
    // Takes the place of the fixture's driver for this test; the fixture's destructor clears this
    // one too.
    ModalDialog::setDriver([](QDialog& dialog) {
        auto* routes = qobject_cast<GtfsRouteDialog*>(&dialog);
        if (!routes)
            return int(QDialog::Rejected);
        routes->table().selectRow(0);
        // Looked at before 7 is typed. If a number had been filled in already, the dialog is
        // rejected and the import assertion below fails.
        const bool refusedEmpty = routes->numberEdit().text().isEmpty();
        routes->numberEdit().setText(QStringLiteral("7"));
        return refusedEmpty ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    ASSERT_TRUE(window.importFeed(dir.filePath("express")));
    EXPECT_EQ(doc.stopCount(), 4);
}

// The reading runs off the window thread: the window's timers keep firing,
// the progress names the file read, and キャンセル or Escape ends the work.
class EditorFeedCancel : public EditorGtfsImport, public testing::WithParamInterface<bool> {};

TEST_P(EditorFeedCancel, ReadingRunsBesideTheWindowAndEndsWhenCancelled) {
    const bool byButton = GetParam();
    QString label;
    bool cancelSeen = false;
    QTimer cancel;
    // This timer belongs to the window's thread, so it fires only if run() keeps handling events
    // while the work goes on. If run() blocked them, nothing would cancel and the work would end
    // at its time limit.
    cancel.setInterval(20);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        auto* progress = window.findChild<QProgressDialog*>(QStringLiteral("gtfsProgress"));
        // Until the dialog is there and names the file, this tick does nothing and the next one
        // looks again.
        if (!progress || !progress->labelText().contains(QStringLiteral("stop_times.txt")))
            return;
        // Copied before cancelling, while the dialog is sure to be there.
        label = progress->labelText();
        // As a person cancels it: the dialog's own button, or Escape.
        if (auto* button = progress->findChild<QPushButton*>(); byButton && button)
            button->click();
        else
            QTest::keyClick(progress, Qt::Key_Escape);
        cancel.stop();
    });
    cancel.start();
    // The work uses this test's locals by reference, so run() must not return before it has ended.
    FeedWork::run(&window, [&](const GtfsImport::Control& control) {
        control.reading(QStringLiteral("stop_times.txt"));
        const auto start = std::chrono::steady_clock::now();
        // Stands in for a long read: it polls the flag every 2 ms and gives up after 10 seconds,
        // so a lost cancel fails the test instead of hanging it.
        while (!control.cancelled->load() &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Read once more after the loop, to tell a cancel from the time limit.
        cancelSeen = control.cancelled->load();
    });
    EXPECT_TRUE(cancelSeen);
    EXPECT_EQ(label, QStringLiteral("stop_times.txt を読んでいます…"));
}

INSTANTIATE_TEST_SUITE_P(Ways, EditorFeedCancel, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "CancelButton" : "Escape");
                         });

} // namespace
