/*
 * Runs byte strings through CsvReader and compares the records, their line numbers and the final
 * error with what is expected. The helpers drain a device into one Records value: readAll serves
 * the bytes from a buffer, readTrickled from a TrickleDevice given a step, so the same input can
 * be compared under different ways of delivery. The table holds well-formed input, while the
 * single tests cover line counting, long input and refusals.
 */
#include "route/core/CsvReader.h"
#include "support/CaseName.h"
#include "support/TrickleDevice.h"

#include <QBuffer>
#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

namespace {

struct Records {
    std::vector<QStringList> rows;
    std::vector<int> lines;
    QString error;
};

// Each row is copied out before next() is called again, and error() is asked once next() has
// returned false. Rows read before an error therefore stay in the result.
Records readFrom(QIODevice& device, qsizetype maxRecord) {
    CsvReader reader(&device, maxRecord);
    Records records;
    while (reader.next()) {
        QStringList row;
        for (qsizetype i = 0; i < reader.fieldCount(); ++i)
            row << reader.text(i);
        records.rows.push_back(row);
        records.lines.push_back(reader.line());
    }
    records.error = reader.error();
    return records;
}

// The bytes are taken by value because QBuffer works on the array it is pointed at, which has to
// be writable and to live as long as the reads.
Records readAll(QByteArray bytes, qsizetype maxRecord = CsvReader::defaultMaxRecordBytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readFrom(buffer, maxRecord);
}

Records readTrickled(const QByteArray& bytes, qint64 step) {
    TrickleDevice device(bytes, step);
    return readFrom(device, CsvReader::defaultMaxRecordBytes);
}

struct CsvCase {
    const char* name;
    QByteArray bytes;
    std::vector<QStringList> rows;
};

class CsvReaderCases : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvReaderCases, GivesTheRecordsAsWritten) {
    const Records records = readAll(GetParam().bytes);
    EXPECT_TRUE(records.error.isEmpty()) << records.error.toStdString();
    EXPECT_EQ(records.rows, GetParam().rows);
    // The same however the device hands the bytes out.
    for (qint64 step : {1, 2, 5}) {
        const Records trickled = readTrickled(GetParam().bytes, step);
        EXPECT_EQ(trickled.rows, GetParam().rows) << step;
        EXPECT_EQ(trickled.lines, records.lines) << step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CsvReaderCases,
    testing::Values(
        CsvCase{"Lf", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        CsvCase{"CrLf", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        CsvCase{"NoLastLineEnd", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        CsvCase{"ByteOrderMark",
                "\xEF\xBB\xBF"
                "a,b\n",
                {{"a", "b"}}},
        CsvCase{"EmptyFields", ",x,\n", {{"", "x", ""}}},
        CsvCase{"QuotedComma", "\"a,b\",c\n", {{"a,b", "c"}}},
        CsvCase{"DoubledQuote", "\"say \"\"hi\"\"\",c\n", {{"say \"hi\"", "c"}}},
        CsvCase{
            "QuotedLineBreak", "\"one\r\ntwo\",c\r\nd,e\r\n", {{"one\r\ntwo", "c"}, {"d", "e"}}},
        CsvCase{"QuotedEmpty", "\"\",x\n", {{"", "x"}}},
        CsvCase{"BlankLinesSkipped", "a\n\n\r\nb\n\n", {{"a"}, {"b"}}},
        CsvCase{"Japanese", "駅前,えきまえ\n", {{"駅前", "えきまえ"}}},
        CsvCase{"CrLfAfterQuotedAndEmptyLast", "\"a\"\r\nb,\r\n\r\n", {{"a"}, {"b", ""}}},
        CsvCase{"QuoteAfterABlankLineWithCr", "a\n\r\n\"b,c\"\n", {{"a"}, {"b,c"}}},
        CsvCase{"ByteOrderMarkThenQuote", "\xEF\xBB\xBF\"a\",b\n", {{"a", "b"}}}),
    CaseName());

TEST(CsvReader, LinesCountTheBreaksInsideQuotes) {
    const Records records = readAll("a\n\"x\ny\"\n\nb\n");
    ASSERT_EQ(records.rows.size(), 3u);
    EXPECT_EQ(records.lines, (std::vector<int>{1, 2, 5}));
}

TEST(CsvReader, RecordsAcrossChunksAreWhole) {
    // Far more than one chunk, with quoted fields cut at every place.
    QByteArray bytes;
    for (int i = 0; i < 40000; ++i)
        bytes += QByteArray::number(i) + ",\"q,\"\"" + QByteArray::number(i) + "\"\r\n";
    const Records records = readAll(bytes);
    ASSERT_EQ(records.rows.size(), 40000u);
    EXPECT_EQ(records.rows[39999], (QStringList{"39999", "q,\"39999"}));
    EXPECT_EQ(records.lines[39999], 40000);
}

TEST(CsvReader, UnclosedQuoteIsAnErrorNamingItsLine) {
    const Records records = readAll("a,b\n\"open,c\nd\n");
    EXPECT_EQ(records.rows.size(), 1u);
    EXPECT_TRUE(records.error.contains(QStringLiteral("2 行目"))) << records.error.toStdString();
}

TEST(CsvReader, OverlongRecordIsRefused) {
    // The limit is 1000 bytes against a record of 5000; the short record before it is still given.
    const Records records = readAll("ok\n" + QByteArray(5000, 'x') + "\n", 1000);
    EXPECT_EQ(records.rows.size(), 1u);
    EXPECT_TRUE(records.error.contains(QStringLiteral("長すぎます")))
        << records.error.toStdString();
}

} // namespace
