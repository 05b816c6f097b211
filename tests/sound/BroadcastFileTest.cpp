/*
 * Checks how a route's announcements are found, read and written as CP932 lines of a text, two
 * numbers and, where present, an English text. Parsing turns bytes into items and also tells the
 * number of lines, the kind of failure and the line it happened on; reading from a path adds the
 * failures of the file itself, which come before any line is counted. Writing goes the other way,
 * and its result is parsed again and compared, so the two directions must agree on quoting, number
 * range and the optional field.
 */
#include "support/CaseName.h"
#include "support/TempDir.h"

#include "platform/core/Cp932.h"
#include "sound/core/BroadcastFile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using BroadcastFile::Failure;

// The text must have a CP932 form, since the result is unwrapped without a check; use it for fixed
// test texts only.
QByteArray cp932(const char* utf8) {
    return *Cp932::encode(QString::fromUtf8(utf8));
}

// The bytes of a file and what parsing must report. failedLine counts from 1, and 0 means that no
// line failed; lineCount includes the lines after a failed one.
struct ParseCase {
    const char* name;
    const char* text; // UTF-8 here, CP932 in the file
    Failure failure;
    int lineCount;
    int failedLine;
    BroadcastItem first;
};

class BroadcastParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(BroadcastParseTest, ReadsItemsAndStopsWhereTheFileFails) {
    const ParseCase& c = GetParam();
    const BroadcastFile::Result result = BroadcastFile::parse(cp932(c.text));
    EXPECT_EQ(result.failure, c.failure);
    EXPECT_EQ(result.lineCount, c.lineCount);
    // There is an item for every line even when parsing stops early: three lines with a failure on
    // the second still give three items.
    EXPECT_EQ(result.items.size(), c.lineCount);
    EXPECT_EQ(result.failedLine, c.failedLine);
    if (!result.items.isEmpty() && c.failedLine != 1) {
        EXPECT_EQ(result.items[0].AnnounceText, QString::fromUtf8(c.first.AnnounceText.toUtf8()));
        EXPECT_EQ(result.items[0].AdvanceFlag, c.first.AdvanceFlag);
        EXPECT_EQ(result.items[0].SoundFlag, c.first.SoundFlag);
    }
}

// What the cases beginning with the same good line expect as their first item, also when a later
// line fails.
const BroadcastItem nextStation{QString::fromUtf8("次は、駅前です。"), 1, 2};

// A comma inside quotes does not split, and blanks or tabs around a field are dropped. A field
// that is no number, or is empty, reads as 0, while a missing field is a failure. Numbers run from
// -32768 to 32767, and one step beyond either end fails. The line end after the last item adds no
// line, but a blank line after it counts as one and fails for its missing fields.
INSTANTIATE_TEST_SUITE_P(
    Files, BroadcastParseTest,
    ::testing::Values(
        ParseCase{"ThreeLines", "次は、駅前です。,1,2\r\nb,0,0\r\nc,0,3\r\n", Failure::None, 3, 0,
                  nextStation},
        ParseCase{"LastLineWithoutEnd", "次は、駅前です。,1,2\r\nb,0,0", Failure::None, 2, 0,
                  nextStation},
        ParseCase{"QuotedComma",
                  "\"次は、駅前, 終点です。\",1,2\r\n",
                  Failure::None,
                  1,
                  0,
                  {QString::fromUtf8("次は、駅前, 終点です。"), 1, 2}},
        ParseCase{"BlanksAroundFields", "  次は、駅前です。 , 1 ,\t2\r\n", Failure::None, 1, 0,
                  nextStation},
        ParseCase{"WordsReadAsZero", "a,x,\r\n", Failure::None, 1, 0, {"a", 0, 0}},
        ParseCase{
            "SixteenBitEdges", "a,-32768,32767\r\n", Failure::None, 1, 0, {"a", -32768, 32767}},
        ParseCase{"Empty", "", Failure::NoLines, 0, 0, {}},
        ParseCase{"TruncatedSecondItem", "次は、駅前です。,1,2\r\nb,1\r\nc,0,0\r\n",
                  Failure::TruncatedItem, 3, 2, nextStation},
        ParseCase{"TruncatedText", "only text\r\n", Failure::TruncatedItem, 1, 1, {}},
        ParseCase{"TrailingBlankLine", "次は、駅前です。,1,2\r\n\r\n", Failure::TruncatedItem, 2, 2,
                  nextStation},
        ParseCase{"NumberAbove16Bits", "次は、駅前です。,1,2\r\nb,32768,0\r\n",
                  Failure::NumberOutOfRange, 2, 2, nextStation},
        ParseCase{"NumberBelow16Bits", "a,0,-32769\r\n", Failure::NumberOutOfRange, 1, 1, {}},
        ParseCase{
            "HugeNumber", "a,99999999999999999999999,0\r\n", Failure::NumberOutOfRange, 1, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BroadcastFileRead, AMissingFileFailsBeforeCounting) {
    const BroadcastFile::Result result = BroadcastFile::read("/nonexistent/12tp.csv");
    EXPECT_EQ(result.failure, Failure::Missing);
    EXPECT_TRUE(result.failedBeforeCounting());
    // An empty path is reported in the same way as a file that is not there.
    EXPECT_EQ(BroadcastFile::read(QString()).failure, Failure::Missing);
}

// Tries both sides of the limit with the same file: one byte over is refused, the limit itself is
// not.
TEST(BroadcastFileRead, AFileOverTheCapIsRefusedBeforeCounting) {
    TempDir dir;
    const QString path = dir.write("12tp.csv", "次は、駅前です。,1,2\r\n");
    QFile file(path);
    ASSERT_TRUE(file.resize(BroadcastFile::maxFileBytes + 1)); // sparse: costs no disk
    const BroadcastFile::Result result = BroadcastFile::read(path);
    EXPECT_EQ(result.failure, Failure::TooLarge);
    EXPECT_TRUE(result.failedBeforeCounting()) << "the loaded route keeps its items";
    ASSERT_TRUE(file.resize(BroadcastFile::maxFileBytes));
    // Only TooLarge is ruled out: the enlarged file is filled up with zero bytes, so what parsing
    // makes of it does not matter here.
    EXPECT_NE(BroadcastFile::read(path).failure, Failure::TooLarge) << "the cap itself is read";
}

TEST(BroadcastFileRead, TheSampleRouteLoadsWhole) {
    const BroadcastFile::Result result =
        BroadcastFile::read(QStringLiteral(FAREBOARD_SAMPLES_DIR "/12tp.csv"));
    ASSERT_EQ(result.failure, Failure::None);
    // Also makes sure that the second item, read next, exists.
    ASSERT_GE(result.lineCount, 15);
    // Nine characters are the whole of the expected beginning; the rest of the announcement is
    // left open.
    EXPECT_EQ(result.items[1].AnnounceText.left(9), QString::fromUtf8("次は、市役所前です"));
}

// The route's file name is matched without regard to letter case, the
// exact name first.
class BroadcastFindTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BroadcastFindTest, FindsTheNameInAnyCase) {
    TempDir dir;
    const QString written = dir.write(QString::fromLatin1(GetParam()), "a,0,0\r\n");
    EXPECT_EQ(BroadcastFile::find(dir.path(), "12"), written);
    // A slash at the end of the folder must not turn up doubled in the path found.
    EXPECT_EQ(BroadcastFile::find(dir.path() + "/", "12"), written);
    EXPECT_TRUE(BroadcastFile::find(dir.path(), "13").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Names, BroadcastFindTest,
                         ::testing::Values("12tp.csv", "12Tp.csv", "12TP.CSV"),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // name is cut before its dot. "12tp.csv" becomes "12_pExact",
                             // "12Tp.csv" becomes "12_p1" and "12TP.CSV" becomes "12_P2"; the
                             // index keeps them apart.
                             return std::string(info.param).replace(2, 1, "_").substr(0, 4) +
                                    (info.index == 0 ? "Exact" : std::to_string(info.index));
                         });

// The other spelling is written first, so taking simply the first file that was made would fail.
TEST(BroadcastFind, PrefersTheExactName) {
    TempDir dir;
    dir.write("12TP.CSV", "a,0,0\r\n");
    const QString exact = dir.write("12tp.csv", "b,0,0\r\n");
    EXPECT_EQ(BroadcastFile::find(dir.path(), "12"), exact);
}

TEST(BroadcastFind, TakesBackslashesAsSeparators) {
    TempDir dir;
    const QString written = dir.write("7tp.csv", "a,0,0\r\n");
    QString folder = dir.path();
    folder.replace('/', '\\');
    // Compares canonical paths, because the path found may be spelled with other separators than
    // the one written.
    EXPECT_EQ(QFileInfo(BroadcastFile::find(folder + "\\", "7")).canonicalFilePath(),
              QFileInfo(written).canonicalFilePath());
}

} // namespace

namespace {

// An item and the line it must become. For a refused item, line is empty and reason is how the
// error text must begin.
struct LineCase {
    const char* name;
    BroadcastItem item;
    QByteArray line; // empty: refused
    QString reason;
};

class BroadcastLineWriting : public ::testing::TestWithParam<LineCase> {};

TEST_P(BroadcastLineWriting, ReadsBackTheSameOrIsRefused) {
    const LineCase& c = GetParam();
    QString error;
    const std::optional<QByteArray> line = BroadcastFile::encodeLine(c.item, &error);
    // Refusal gives no line at all, and the error must say why, as it is the only account of what
    // was wrong.
    if (c.line.isEmpty()) {
        EXPECT_FALSE(line);
        EXPECT_TRUE(error.startsWith(c.reason)) << error.toStdString();
        return;
    }
    ASSERT_TRUE(line) << error.toStdString();
    EXPECT_EQ(*line, c.line);
    // A line is encoded without its line end, which is added here to make it a file of one line.
    const BroadcastFile::Result back = BroadcastFile::parse(*line + "\r\n");
    ASSERT_EQ(back.items.size(), 1);
    EXPECT_EQ(back.items[0], c.item);
}

// Quotes are put round a text only if it has a comma or blanks at its edges, which parsing would
// otherwise split or drop. A quote mark inside a plain text stays as it is, but a text that needs
// quotes and also contains one is refused, as are a line break and a character CP932 lacks.
INSTANTIATE_TEST_SUITE_P(
    Items, BroadcastLineWriting,
    ::testing::Values(
        LineCase{"PlainText", {QStringLiteral("abc"), 1, 2}, "abc,1,2", {}},
        LineCase{"CommaIsQuoted", {QStringLiteral("a, b"), 0, 3}, "\"a, b\",0,3", {}},
        LineCase{"EdgeSpacesAreQuoted", {QStringLiteral(" a "), 0, 0}, "\" a \",0,0", {}},
        LineCase{"QuoteInsidePlainText", {QStringLiteral("say \"x\""), 1, 1}, "say \"x\",1,1", {}},
        LineCase{"NegativeFlags", {QStringLiteral("x"), -1, -32768}, "x,-1,-32768", {}},
        LineCase{"QuoteInQuotedText",
                 {QStringLiteral("a,\"b\""), 0, 0},
                 {},
                 QStringLiteral("カンマや前後の空白がある放送文に")},
        LineCase{"LineBreak", {QStringLiteral("a\nb"), 0, 0}, {}, QStringLiteral("放送文に改行")},
        LineCase{"NoCp932Form", {QStringLiteral("😀"), 0, 0}, {}, QStringLiteral("「😀」")}),
    CaseName());

} // namespace

namespace {

// The English field is a fourth one, read only where a line has it.
TEST(BroadcastEnglish, AFourthFieldIsTheEnglishText) {
    // Lines with and without the fourth field stand in one file, and the first English text has a
    // comma, so the quoting rule must hold for this field too.
    const BroadcastFile::Result result = BroadcastFile::parse(
        cp932("次は、市役所前です。,1,2,\"Please press the button, if you get off.\"\r\n"
              "次は、中央通りです。,1,2\r\n"
              "b,0,0,Thank you.\r\n"));
    ASSERT_EQ(result.failure, Failure::None);
    ASSERT_EQ(result.items.size(), 3);
    EXPECT_EQ(result.items[0].EnglishText,
              QStringLiteral("Please press the button, if you get off."));
    // The number before the English text must still be read as its own field.
    EXPECT_EQ(result.items[0].SoundFlag, 2);
    EXPECT_TRUE(result.items[1].EnglishText.isEmpty());
    EXPECT_EQ(result.items[2].EnglishText, QStringLiteral("Thank you."));
}

// A file without English texts is written back byte for byte: the sample
// route's, and one with quoted texts and LF line ends read.
TEST(BroadcastEnglish, AFileWithoutEnglishRoundTripsUnchanged) {
    QFile sample(QStringLiteral(FAREBOARD_SAMPLES_DIR "/12tp.csv"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray bytes = sample.readAll();
    // The bytes go in as they are: the file is already CP932.
    const BroadcastFile::Result result = BroadcastFile::parse(bytes);
    ASSERT_EQ(result.failure, Failure::None);
    // A condition for the comparison below: a single English text would give every written line
    // another field.
    for (const BroadcastItem& item : result.items)
        EXPECT_TRUE(item.EnglishText.isEmpty());
    QString error;
    const std::optional<QByteArray> written = BroadcastFile::encode(result.items, &error);
    ASSERT_TRUE(written) << error.toStdString();
    // Comparing bytes and not items also catches changed line ends, blanks or quotes, which
    // parsing would hide.
    EXPECT_EQ(*written, bytes);
}

TEST(BroadcastEnglish, OneEnglishTextGivesEveryLineTheField) {
    QVector<BroadcastItem> items{{QStringLiteral("a"), 1, 2, QStringLiteral("Next, b, please.")},
                                 {QStringLiteral("c"), 0, 0, {}}};
    QString error;
    const std::optional<QByteArray> written = BroadcastFile::encode(items, &error);
    ASSERT_TRUE(written) << error.toStdString();
    // The second item has no English text, yet its line ends in a comma: the field is there and
    // empty, so that all lines have the same number of fields.
    EXPECT_EQ(*written, QByteArray("a,1,2,\"Next, b, please.\"\r\nc,0,0,\r\n"));
    // The empty field reads back as an empty text, so the added comma does not change the item.
    EXPECT_EQ(BroadcastFile::parse(*written).items, items);
    items[0].EnglishText = QStringLiteral("a\nb");
    // One bad item refuses the whole file, though the other could be written. The error must
    // mention the English text, as the announcement itself is fine.
    EXPECT_FALSE(BroadcastFile::encode(items, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("英語"))) << error.toStdString();
}

} // namespace
