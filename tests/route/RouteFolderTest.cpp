/*
 * Loads and saves the two files of a route, fares and broadcasts, and checks that the editor's
 * side agrees with what the board reads. Most tests copy the sample route into a temporary folder,
 * load it, change the data in memory, save it and then look at the bytes or load them again.
 * Others write small broken files by hand and check the message and what is left of the data. The
 * two parts are found and reported separately, and a save names the parts it should write.
 */
#include "route/core/RouteFolder.h"

#include "board/core/FareFile.h"
#include "platform/core/CappedRead.h"
#include "sound/core/BroadcastFile.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The macro has to expand to a quoted string, because QStringLiteral accepts only a literal.
const QString samples = QStringLiteral(FAREBOARD_SAMPLES_DIR);

// A folder holding a copy of the sample route 12, with the names given.
struct SampleFolder {
    TempDir dir;
    // The names can be given in another case while the contents stay those of the sample, which
    // lets a test vary the spelling alone.
    explicit SampleFolder(const QString& fareName = QStringLiteral("12.hy3"),
                          const QString& broadcastName = QStringLiteral("12tp.csv")) {
        dir.write(fareName, readAll(samples + QStringLiteral("/12.hy3")));
        dir.write(broadcastName, readAll(samples + QStringLiteral("/12tp.csv")));
    }
};

// Equal bytes show that loading keeps whatever the file holds; a field dropped or normalised on
// the way would show up here.
TEST(RouteFolder, SampleRouteWrittenBackGivesTheSameBytes) {
    SampleFolder folder;
    const RouteFolder::Loaded loaded = RouteFolder::load(folder.dir.path(), QStringLiteral("12"));
    ASSERT_TRUE(loaded.fareFound && loaded.broadcastFound);
    EXPECT_TRUE(loaded.fareMessage.isEmpty()) << loaded.fareMessage.toStdString();
    EXPECT_TRUE(loaded.broadcastMessage.isEmpty()) << loaded.broadcastMessage.toStdString();
    EXPECT_EQ(loaded.data.stops.size(), 15u);

    QString error;
    ASSERT_TRUE(RouteFolder::save(folder.dir.path(), QStringLiteral("12"), loaded.data,
                                  RouteFolder::Fares | RouteFolder::Broadcasts, &error))
        << error.toStdString();
    EXPECT_EQ(readAll(folder.dir.filePath("12.hy3")), readAll(samples + "/12.hy3"));
    EXPECT_EQ(readAll(folder.dir.filePath("12tp.csv")), readAll(samples + "/12tp.csv"));
}

// Only the fares are saved, and they are read back with the board's own loader instead of
// RouteFolder, so an error shared by load and save cannot hide. The table's rows count from 1, so
// stops[3] is row 4.
TEST(RouteFolder, ChangedFareIsWhatTheBoardLoads) {
    SampleFolder folder;
    RouteFolder::Loaded loaded = RouteFolder::load(folder.dir.path(), QStringLiteral("12"));
    loaded.data.stops[3].fare(2) = 260;
    QString error;
    ASSERT_TRUE(RouteFolder::save(folder.dir.path(), QStringLiteral("12"), loaded.data,
                                  RouteFolder::Fares, &error));
    RunState state;
    state.Section = 1;
    FareTable table;
    ASSERT_TRUE(loadFareFile(folder.dir.filePath("12.hy3"), state, table).loaded());
    EXPECT_EQ(table.row(4).fare(2), 260);
    EXPECT_EQ(table.row(4).StopName, loaded.data.stops[3].StopName);
}

// The save must write to the spelling already there. A new 12.hy3 beside 12.HY3 would leave two
// files for one route on a file system that tells case apart, and the listing would show it.
TEST(RouteFolder, FilesAreFoundAndSavedWhateverTheCaseOfTheirNames) {
    SampleFolder folder(QStringLiteral("12.HY3"), QStringLiteral("12TP.CSV"));
    RouteFolder::Loaded loaded = RouteFolder::load(folder.dir.path(), QStringLiteral("12"));
    ASSERT_TRUE(loaded.fareFound && loaded.broadcastFound);
    loaded.data.announcements[0].AnnounceText = QStringLiteral("発車します。");
    QString error;
    ASSERT_TRUE(RouteFolder::save(folder.dir.path(), QStringLiteral("12"), loaded.data,
                                  RouteFolder::Fares | RouteFolder::Broadcasts, &error));
    EXPECT_EQ(QDir(folder.dir.path()).entryList(QDir::Files), (QStringList{"12.HY3", "12TP.CSV"}));
    // Raw bytes are compared, so the encoding on disk is checked along with the text.
    EXPECT_TRUE(readAll(folder.dir.filePath("12TP.CSV")).startsWith("\x94\xad\x8e\xd4"));
}

TEST(RouteFolder, NewRouteIsSavedUnderTheUsualNames) {
    TempDir dir;
    RouteData data;
    data.stops.resize(2);
    data.stops[0].StopName = QStringLiteral("駅前");
    data.stops[1].StopName = QStringLiteral("終点");
    data.announcements.append({QStringLiteral("次は、終点です。"), 1, 2});
    // A route without files is not an error: both parts are reported as not found and the fare
    // message stays empty, so a new route can start from here.
    const RouteFolder::Loaded none = RouteFolder::load(dir.path(), QStringLiteral("21"));
    EXPECT_FALSE(none.fareFound || none.broadcastFound);
    EXPECT_TRUE(none.fareMessage.isEmpty());
    QString error;
    ASSERT_TRUE(RouteFolder::save(dir.path(), QStringLiteral("21"), data,
                                  RouteFolder::Fares | RouteFolder::Broadcasts, &error));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"21.hy3", "21tp.csv"}));
    EXPECT_EQ(
        readAll(dir.filePath("21tp.csv")),
        QByteArray("\x8e\x9f\x82\xcd\x81\x41\x8f\x49\x93\x5f\x82\xc5\x82\xb7\x81\x42,1,2\r\n"));
}

TEST(RouteFolder, FileTheBoardRefusesOpensWithItsMessageAndIsLeftAlone) {
    TempDir dir;
    // The length is given because a plain literal would end at its first zero byte and leave the
    // array empty.
    const QByteArray zeroCount("\0\0", 2);
    const QByteArray truncated("\x02\x00\x03\x00", 4); // two stops announced, none there
    dir.write("5.hy3", zeroCount);
    dir.write("6.hy3", truncated);
    const RouteFolder::Loaded zero = RouteFolder::load(dir.path(), QStringLiteral("5"));
    EXPECT_EQ(zero.fareMessage,
              QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります..."));
    const RouteFolder::Loaded cut = RouteFolder::load(dir.path(), QStringLiteral("6"));
    EXPECT_TRUE(
        cut.fareMessage.startsWith(QStringLiteral("運賃データのファイルが途中で終わっています")))
        << cut.fareMessage.toStdString();
    // A file that breaks off gives no stops at all. The byte comparisons below make sure that a
    // load, even a failed one, writes nothing.
    EXPECT_TRUE(cut.data.stops.empty());
    EXPECT_EQ(readAll(dir.filePath("5.hy3")), zeroCount);
    EXPECT_EQ(readAll(dir.filePath("6.hy3")), truncated);
}

// The editor reads no more of a route's files than the board does, and
// says so as the board says it: records reaching past the fare file's cap,
// or a broadcast file over its own, are refused; bytes after a fare file's
// last record are never looked at, whatever their number.
TEST(RouteFolder, FilesAreReadOnlyAsFarAsTheBoardReadsThem) {
    TempDir dir;
    // The first two bytes announce three records. The three names of 65535 bytes alone make 196605
    // bytes, and the zeros fill the fixed part of each record.
    QByteArray longNames("\x03\x00", 2);
    for (int record = 0; record < 3; ++record) {
        longNames += QByteArray("\xff\xff", 2) + QByteArray(0xffff, 'A');
        longNames += QByteArray(2 + 2 * FareRecord::columnCount, '\0');
    }
    // Guards the setup: if the cap were raised past this size, the file would no longer test it.
    ASSERT_GT(longNames.size(), FareFile::maxFileBytes);
    const QString fares = dir.write(QStringLiteral("5.hy3"), longNames);
    EXPECT_EQ(RouteFolder::load(dir.path(), QStringLiteral("5")).fareMessage,
              CappedRead::tooLargeMessage(fares, FareFile::maxFileBytes));

    const QString broadcasts = dir.write(QStringLiteral("5tp.csv"), "one,1,2\r\n");
    // One byte over the limit, the smallest size that must be refused.
    ASSERT_TRUE(QFile(broadcasts).resize(BroadcastFile::maxFileBytes + 1)); // sparse
    const RouteFolder::Loaded loaded = RouteFolder::load(dir.path(), QStringLiteral("5"));
    EXPECT_EQ(loaded.broadcastMessage,
              CappedRead::tooLargeMessage(broadcasts, BroadcastFile::maxFileBytes));
    EXPECT_TRUE(loaded.data.announcements.isEmpty());

    SampleFolder sample;
    // Refusing by file size alone would fail here. The reader has to go by the number of stops in
    // the file and leave the tail unread, which is why 15 stops still come out.
    ASSERT_TRUE(QFile(sample.dir.filePath("12.hy3")).resize(32 * 1024 * 1024)); // sparse tail
    const RouteFolder::Loaded withTail = RouteFolder::load(sample.dir.path(), QStringLiteral("12"));
    EXPECT_TRUE(withTail.fareMessage.isEmpty()) << withTail.fareMessage.toStdString();
    EXPECT_EQ(withTail.data.stops.size(), 15u);
}

TEST(RouteFolder, PartThatCannotBeWrittenStopsTheSaveBeforeAnyFile) {
    SampleFolder folder;
    RouteFolder::Loaded loaded = RouteFolder::load(folder.dir.path(), QStringLiteral("12"));
    loaded.data.stops[0].fare(1) = 990;
    loaded.data.announcements[1].AnnounceText = QStringLiteral("改行\nあり");
    QString error;
    EXPECT_FALSE(RouteFolder::save(folder.dir.path(), QStringLiteral("12"), loaded.data,
                                   RouteFolder::Fares | RouteFolder::Broadcasts, &error));
    EXPECT_EQ(error, QStringLiteral("放送 2 行目: 放送文に改行は入れられません。"));
    EXPECT_EQ(readAll(folder.dir.filePath("12.hy3")), readAll(samples + "/12.hy3"));
}

TEST(RouteFolder, BrokenBroadcastLineKeepsTheLinesBeforeIt) {
    TempDir dir;
    dir.write("7tp.csv", "one,1,2\r\ntwo,1,99999\r\nthree,0,0\r\n");
    const RouteFolder::Loaded loaded = RouteFolder::load(dir.path(), QStringLiteral("7"));
    EXPECT_EQ(loaded.broadcastMessage,
              QStringLiteral("放送用データの 2 行目のフラグが範囲外です。"));
    ASSERT_EQ(loaded.data.announcements.size(), 1);
    EXPECT_EQ(loaded.data.announcements[0].AnnounceText, QStringLiteral("one"));
}

} // namespace
