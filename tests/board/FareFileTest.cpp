/*
 * Checks reading and writing fare files, mostly through loadFareFile on files written to a
 * temporary folder. FareBytes puts the bytes together by hand, so a file can be wrong in one
 * chosen place, and the fixture begins with a loaded route so that a refused file can be shown to
 * have changed nothing. A good load replaces table, stop count and current stop together. The
 * tests at the end cover the messages and the way through encode and parse.
 */
#include "board/core/FareFile.h"
#include "board/core/FareTableError.h"
#include "platform/core/Cp932.h"
#include "support/TempDir.h"

#include "support/CaseName.h"
#include <QDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Builds fare-file bytes by hand, so a fixture can also be broken on purpose.
class FareBytes {
public:
    // The count is written as given and not derived from the records added later, so that a file
    // may announce more stops than it holds.
    explicit FareBytes(int16_t count) { put16(count); }

    // Appends one record: the length of the name, its bytes, the ticket number and 150 fares, each
    // number taking 2 bytes. Apart from the name that makes 2 + 2 + 300 = 304 bytes. Column k from
    // 2 on holds the value k, so a shifted read shows at once.
    FareBytes& record(const QByteArray& name, int16_t ticket, int16_t firstFare = 0) {
        // A length above 32767 wraps in the cast but keeps its 16 bits: 65535 is stored as FF FF,
        // and the loader reads it back as 65535.
        put16(static_cast<int16_t>(name.size()));
        m_bytes.append(name);
        put16(ticket);
        put16(firstFare);
        for (int k = 2; k <= FareRecord::columnCount; ++k)
            put16(static_cast<int16_t>(k));
        return *this;
    }
    // Adds bytes without a length or any check, for files that are broken on purpose.
    FareBytes& raw(const QByteArray& bytes) {
        m_bytes.append(bytes);
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }

private:
    void put16(int16_t value) {
        // The file is little-endian whatever the machine, so the value is converted before its
        // bytes are copied.
        const int16_t little = qToLittleEndian(value);
        m_bytes.append(reinterpret_cast<const char*>(&little), 2);
    }
    QByteArray m_bytes;
};

// Makes a well-formed route in which stop k has ticket number k and the first fare 100 + k, so a
// row tells which record it came from.
FareBytes stops(int count) {
    FareBytes file(static_cast<int16_t>(count));
    for (int k = 1; k <= count; ++k)
        file.record(Cp932::encodeLossy(QStringLiteral("停留所%1").arg(k)), static_cast<int16_t>(k),
                    static_cast<int16_t>(100 + k));
    return file;
}

// A board with route "old" of five stops already loaded, at row 3.
class LoadFareFileTest : public ::testing::Test {
protected:
    // Moves the index to 2 after the load, which had set it to 1 for section 2. A refused load
    // that still reset the current stop would therefore be noticed.
    void SetUp() override {
        state.Section = 2;
        ASSERT_TRUE(loadFareFile(dir.write("old.hy3", stops(5).bytes()), state, table).loaded());
        state.StopIndex = 2;
    }

    // Writes to another file name than the setup did, so the old route's file stays as it was. The
    // section goes into the state first, because the loader takes it from there.
    FareLoadResult load(const QByteArray& bytes, int16_t section) {
        state.Section = section;
        return loadFareFile(dir.write("route.hy3", bytes), state, table);
    }

    // Row 6 lies just past the old route: it must still be empty, even after a refused file with
    // more than five stops.
    void expectOldRouteKept() const {
        EXPECT_EQ(state.StopCount, 5);
        EXPECT_EQ(state.StopIndex, 2);
        EXPECT_EQ(table.row(5).StopName, QStringLiteral("停留所5"));
        EXPECT_EQ(table.row(5).fare(1), 105);
        EXPECT_EQ(table.row(6).StopName, QString());
    }

    TempDir dir;
    RunState state;
    FareTable table;
};

// Section 3 starts at index 2, since sections count from 1 and the index from 0. Row 11, past the
// last record, must be an empty one.
TEST_F(LoadFareFileTest, LoadsEveryRecordAndStartsAtTheSection) {
    const FareLoadResult result = load(stops(10).bytes(), 3);
    ASSERT_TRUE(result.loaded()) << result.message().toStdString();
    EXPECT_EQ(state.StopCount, 10);
    EXPECT_EQ(state.StopIndex, 2);
    EXPECT_EQ(table.row(1).StopName, QStringLiteral("停留所1"));
    EXPECT_EQ(table.row(10).TicketNumber, 10);
    EXPECT_EQ(table.row(10).fare(1), 110);
    EXPECT_EQ(table.row(10).fare(150), 150);
    EXPECT_EQ(table.row(11).StopName, QString());
    EXPECT_EQ(table.row(11).fare(150), 0);
    EXPECT_TRUE(result.message().isEmpty());
}

// The second byte of 表 in Shift-JIS is 5C, the ASCII backslash, so this name goes wrong if bytes
// are taken one at a time. A length of 0 is legal and gives an empty name.
TEST_F(LoadFareFileTest, EmptyNameAndShiftJisNamesDecode) {
    FareBytes file(3);
    file.record(QByteArray(), 1).record(QByteArray("\x95\x5C\x92\xAC"), 2).record("JR", 3);
    ASSERT_TRUE(load(file.bytes(), 1).loaded());
    EXPECT_EQ(table.row(1).StopName, QString());
    EXPECT_EQ(table.row(2).StopName, QStringLiteral("表町"));
    EXPECT_EQ(table.row(3).StopName, QStringLiteral("JR"));
}

TEST_F(LoadFareFileTest, MissingFileLeavesEverything) {
    state.Section = 1;
    const FareLoadResult result = loadFareFile(dir.filePath("99.hy3"), state, table);
    EXPECT_EQ(result.outcome, FareLoadResult::Outcome::FileMissing);
    EXPECT_EQ(result.message(), QStringLiteral("指定した系統のデータがありません..."));
    expectOldRouteKept();
}

// A missing folder does not count as a missing route: the outcome is OtherError, so the message
// about an unregistered route is kept for a file absent from a folder that exists.
TEST_F(LoadFareFileTest, MissingFolderIsAnotherError) {
    state.Section = 1;
    const FareLoadResult result = loadFareFile(dir.filePath("nowhere/12.hy3"), state, table);
    EXPECT_EQ(result.outcome, FareLoadResult::Outcome::OtherError);
    EXPECT_FALSE(result.message().isEmpty());
    expectOldRouteKept();
}

TEST_F(LoadFareFileTest, AFolderInPlaceOfTheFileIsAnotherErrorSaidInJapanese) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("12.hy3"));
    state.Section = 1;
    const FareLoadResult result = loadFareFile(dir.filePath("12.hy3"), state, table);
    EXPECT_EQ(result.outcome, FareLoadResult::Outcome::OtherError);
    EXPECT_EQ(result.message(),
              QStringLiteral("運賃データのファイル %1 を開けませんでした（フォルダーです）。")
                  .arg(dir.filePath("12.hy3")));
    expectOldRouteKept();
}

// One refused file: its bytes, the section asked for and the outcome expected.
struct RejectCase {
    const char* name;
    QByteArray bytes;
    int16_t section;
    FareLoadResult::Outcome outcome;
};

class FareFileRejects : public LoadFareFileTest,
                        public ::testing::WithParamInterface<RejectCase> {};

// Whatever the reason a file is refused, the route that was loaded stays
// loaded: table, stop count and current stop alike.
TEST_P(FareFileRejects, KeepTheLoadedRoute) {
    const RejectCase& c = GetParam();
    const FareLoadResult result = load(c.bytes, c.section);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_FALSE(result.message().isEmpty());
    expectOldRouteKept();
}

using Outcome = FareLoadResult::Outcome;
// The section must be smaller than the number of stops: 10 of 10 is refused, and a one-stop route
// is refused even for section 1. A count of -4 falls under the same rule, while 0 has an outcome
// of its own whatever follows it. The FF FF case announces a name of 65535 bytes and supplies
// three.
INSTANTIATE_TEST_SUITE_P(
    Files, FareFileRejects,
    ::testing::Values(
        RejectCase{"ZeroCountEvenWithRecords", FareBytes(0).record("a", 1).bytes(), 1,
                   Outcome::ZeroCount},
        RejectCase{"OneStopNeverSets", stops(1).bytes(), 1, Outcome::SectionBeyondData},
        RejectCase{"SectionOnTheLastStop", stops(10).bytes(), 10, Outcome::SectionBeyondData},
        RejectCase{"NegativeCount", FareBytes(-4).bytes(), 1, Outcome::SectionBeyondData},
        RejectCase{"MoreThan301Records", stops(302).bytes(), 1, Outcome::OtherError},
        RejectCase{"FewerRecordsThanAnnounced", FareBytes(4).record("a", 1).record("b", 2).bytes(),
                   1, Outcome::OtherError},
        RejectCase{"RecordCutInTheMiddle", stops(3).bytes().chopped(7), 1, Outcome::OtherError},
        RejectCase{"NameLongerThanTheFile",
                   FareBytes(2).raw(QByteArray("\xFF\xFF", 2)).raw("abc").bytes(), 1,
                   Outcome::OtherError},
        // Without a whole count there are no stops, as with a count of 0.
        RejectCase{"EmptyFile", QByteArray(), 1, Outcome::ZeroCount},
        RejectCase{"HalfAHeader", QByteArray("\x05", 1), 1, Outcome::ZeroCount}),
    CaseName());

// A route of `count` stops whose names are `nameBytes` bytes of 駅 (and a
// trailing 'A' for an odd length).
FareBytes namedStops(int count, int nameBytes) {
    // Two bytes are added for each whole pair and an 'A' for a byte left over: 255 gives 127 times
    // 駅 and one 'A', which is 128 characters.
    QByteArray name;
    for (int i = 0; i + 1 < nameBytes; i += 2)
        name += "\x89\x77";
    if (nameBytes % 2)
        name += 'A';
    FareBytes file(static_cast<int16_t>(count));
    for (int k = 1; k <= count; ++k)
        file.record(name, static_cast<int16_t>(k), static_cast<int16_t>(k));
    return file;
}

// The cap is the size of a full table with the longest legal names: 2 + 301 * (304 + 255) =
// 168,261 bytes. A file of exactly that size must still load.
TEST_F(LoadFareFileTest, TheLargestLegalFileLoads) {
    const QByteArray bytes = namedStops(FareTable::rowCount, FareFile::legalNameBytes).bytes();
    ASSERT_EQ(bytes.size(), FareFile::maxFileBytes);
    const FareLoadResult result = load(bytes, 1);
    ASSERT_TRUE(result.loaded()) << result.message().toStdString();
    EXPECT_EQ(state.StopCount, 301);
    EXPECT_EQ(table.row(301).StopName.size(), 128);
    EXPECT_EQ(table.row(301).fare(1), 301);
}

TEST_F(LoadFareFileTest, AHugeNameStillLoads) {
    // The sign shows only its beginning; the route itself is fine.
    FareBytes file(3);
    // 65535 is the largest length the 16-bit field can hold. The two records after it show that
    // the reader finds its place again behind the long name.
    file.record(QByteArray(65535, 'A'), 1).record("B", 2).record("C", 3);
    const FareLoadResult result = load(file.bytes(), 1);
    ASSERT_TRUE(result.loaded()) << result.message().toStdString();
    EXPECT_EQ(table.row(1).StopName.size(), 65535);
    EXPECT_EQ(table.row(3).StopName, QStringLiteral("C"));
}

// Rows are decoded when first read: rows read or changed before a load must
// not keep the old route's values after it.
TEST_F(LoadFareFileTest, ALoadReplacesRowsAlreadyReadOrChanged) {
    // Reading row 5 decodes it, and the two setItem calls change row 2, which the new route has
    // too, and row 7, which neither route has. After a load of three stops, rows 5 and 7 must be
    // empty, not left over.
    EXPECT_EQ(table.row(5).StopName, QStringLiteral("停留所5"));
    table.setItem(2, 3, 999);
    table.setItem(7, 1, QStringLiteral("手入力"));
    FareBytes file(3);
    file.record("A", 1, 11).record("B", 2, 12).record("C", 3, 13);
    ASSERT_TRUE(load(file.bytes(), 1).loaded());
    EXPECT_EQ(table.row(2).StopName, QStringLiteral("B"));
    EXPECT_EQ(table.row(2).fare(1), 12);
    EXPECT_EQ(table.row(5), FareRecord{});
    EXPECT_EQ(table.row(7), FareRecord{});
}

// Neither row was read before the clearing, so this also covers rows that were still waiting to be
// decoded.
TEST_F(LoadFareFileTest, ClearingEmptiesTheLoadedRoute) {
    table.ClearFareTable();
    EXPECT_EQ(table.row(1), FareRecord{});
    EXPECT_EQ(table.row(5), FareRecord{});
}

// The route setting reads a route into a second table and exchanges the two.
TEST_F(LoadFareFileTest, SwappedTablesExchangeRoutesReadOrNot) {
    // Reads row 4 here and row 2 of the other table further down, so that both tables hold decoded
    // and undecoded rows when they are swapped. Either kind has to move with its route.
    EXPECT_EQ(table.row(4).fare(1), 104);
    FareTable other;
    RunState otherState;
    otherState.Section = 1;
    FareBytes file(6);
    // Gives the second route six stops, ticket numbers k + 6 and first fares 70 + k, so no row can
    // be mistaken for one of the old route: row 2 has ticket 8, row 6 the fare 76.
    for (int k = 1; k <= 6; ++k)
        file.record(QByteArray("X") + QByteArray::number(k), static_cast<int16_t>(k + 6),
                    static_cast<int16_t>(70 + k));
    ASSERT_TRUE(loadFareFile(dir.write("other.hy3", file.bytes()), otherState, other).loaded());
    EXPECT_EQ(other.row(2).StopName, QStringLiteral("X2"));
    table.swap(other);
    EXPECT_EQ(table.row(4).StopName, QStringLiteral("X4"));
    EXPECT_EQ(table.row(2).TicketNumber, 8);
    EXPECT_EQ(table.row(6).fare(1), 76);
    EXPECT_EQ(other.row(2).StopName, QStringLiteral("停留所2"));
    EXPECT_EQ(other.row(4).fare(1), 104);
    // The old route had five stops, so after the exchange the sixth row must be empty here.
    EXPECT_EQ(other.row(6), FareRecord{});
}

// A failed load reads into a buffer of its own: the loaded route's rows,
// still undecoded, are not overwritten by the refused file's bytes.
TEST_F(LoadFareFileTest, ARefusedFileLeavesUnreadRowsIntact) {
    // Loads a second table in between and then refuses two files, one shorter and one longer than
    // the old route. Rows of both tables are first read after that, when any overwritten bytes
    // would show.
    FareTable other;
    RunState otherState;
    otherState.Section = 1;
    ASSERT_TRUE(loadFareFile(dir.write("other.hy3", stops(8).bytes()), otherState, other).loaded());
    ASSERT_EQ(load(stops(3).bytes().chopped(7), 1).outcome, Outcome::OtherError);
    ASSERT_EQ(load(stops(12).bytes().chopped(1), 1).outcome, Outcome::OtherError);
    expectOldRouteKept();
    EXPECT_EQ(other.row(8).StopName, QStringLiteral("停留所8"));
    EXPECT_EQ(other.row(8).fare(1), 108);
}

TEST_F(LoadFareFileTest, BytesAfterTheRecordsAreNotRead) {
    // Junk after a legal route, even far past the cap, is never looked at.
    const FareLoadResult result = load(stops(10).bytes() + QByteArray(300 * 1024, 'x'), 1);
    EXPECT_TRUE(result.loaded()) << result.message().toStdString();
}

// With names of 300 bytes the records need 2 + 301 * (304 + 300) = 181,806 bytes, more than the
// cap of 168,261. A long name alone is no reason to refuse a file; the total is.
TEST_F(LoadFareFileTest, RecordsReachingPastTheCapAreRefusedNamingFileAndCap) {
    const FareLoadResult result = load(namedStops(301, 300).bytes(), 1);
    EXPECT_EQ(result.outcome, Outcome::OtherError);
    EXPECT_TRUE(result.message().contains(dir.filePath("route.hy3")))
        << result.message().toStdString();
    EXPECT_TRUE(result.message().contains(QStringLiteral("168,261 バイト")))
        << result.message().toStdString();
    expectOldRouteKept();
}

// Builds the results directly, as these two messages depend on the outcome alone and the detail
// text may be empty.
TEST(FareLoadResult, SectionMessageIsTwoLines) {
    const FareLoadResult result{FareLoadResult::Outcome::SectionBeyondData, QString()};
    EXPECT_EQ(result.message(), QStringLiteral("指定した区間はデータの数よりも多いです...\r\n"
                                               "  解決法：正しい区間を入力して下さい."));
    const FareLoadResult zero{FareLoadResult::Outcome::ZeroCount, QString()};
    EXPECT_EQ(zero.message(),
              QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります..."));
}

// Uses values at the edges: a ticket number of -1, an empty name and the lowest 16-bit fare in the
// last column. The size is 2 for the count, 2 * 304 for the records and 4 for the name 駅前, 614
// bytes in all.
TEST(FareFileFormat, EncodeThenParseGivesTheRecordsBack) {
    std::vector<FareRecord> records(2);
    records[0].StopName = QStringLiteral("駅前");
    records[0].TicketNumber = -1;
    records[0].fare(1) = 170;
    records[1].fare(150) = -32768;
    QString error;
    const auto bytes = FareFile::encode(records, &error);
    ASSERT_TRUE(bytes) << error.toStdString();
    EXPECT_EQ(bytes->size(), 2 + 2 * FareFile::recordFixedBytes + 4);
    const auto back = FareFile::parse(*bytes, &error);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[0].StopName, QStringLiteral("駅前"));
    EXPECT_EQ((*back)[0].TicketNumber, -1);
    EXPECT_EQ((*back)[0].Fares, records[0].Fares);
    EXPECT_EQ((*back)[1].Fares, records[1].Fares);
}

// CP932 has no code for the emoji, so encode gives no bytes at all instead of a replacement
// character. The message counts records from 1: index 1 is reported as the second row.
TEST(FareFileFormat, EncodeRefusesANameCp932CannotHold) {
    std::vector<FareRecord> records(2);
    records[1].StopName = QStringLiteral("駅😀");
    QString error;
    EXPECT_FALSE(FareFile::encode(records, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("2 行目"))) << error.toStdString();
}

} // namespace
