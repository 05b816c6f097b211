/*
 * Pins down the ticket plug-in format: what the reader reports for good files, why it refuses bad
 * ones, and how text patterns are filled in. Small builders produce a valid file around one
 * changed part, so a refusal can be traced to that part. TicketPlugin::parse takes bytes and
 * explains a refusal, TicketPlugin::load does so for a path, and TicketPluginHost::readInfo
 * answers 1 or 0 and fills a PluginInfo record. Patterns are tested directly on TicketTemplate,
 * without a file around them.
 */
#include "ticket/core/TicketPlugin.h"
#include "ticket/ui/TicketPluginHost.h"

#include "support/CaseName.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString plainSample = QStringLiteral(FAREBOARD_SAMPLES_DIR "/plugins/plain.4SP");
const QString barcodeSample = QStringLiteral(FAREBOARD_SAMPLES_DIR "/plugins/barcode.4SP");

// The smallest file the reader accepts; malformed cases change one part.
QByteArray minimalPlugin(const QByteArray& elements = "[]", const QByteArray& extra = "") {
    // `extra` goes in just before "elements", so whatever is passed must end with a comma, as in
    // "CanPrintDate": 1, or the JSON itself would be broken and the wrong refusal would be tested.
    return R"({"signature": "fareboard-ticket-plugin", "InfoHeader": 1,
               "PreviewWidth": 100, "PreviewHeight": 40, )" +
           extra + R"("elements": )" + elements + "}";
}

TEST(TicketPluginFormat, PlainSampleReportsItsFields) {
    PluginInfo info;
    ASSERT_EQ(TicketPluginHost::readInfo(plainSample, info), 1);
    // The record is compared as a whole, so the fields not set here must be zero in what the
    // reader reports.
    PluginInfo expected;
    expected.InfoHeader = 1;
    expected.PreviewWidth = 220;
    expected.PreviewHeight = 93;
    expected.CanPrintDate = 1;
    expected.CanPrintStopName = 1;
    EXPECT_EQ(info, expected);
}

TEST(TicketPluginFormat, BarcodeSampleReportsBarcodeFieldsAndCompanies) {
    PluginInfo info;
    ASSERT_EQ(TicketPluginHost::readInfo(barcodeSample, info), 1);
    // The record is read as a plain row of fourteen 32-bit integers in memory order. This also
    // fixes its layout: moving, inserting or widening a field fails here even when every value is
    // right by name.
    const qint32 expected[14] = {1, 220, 120, 1, 1, 1, 1, 1, 1, 999, 1, 1, 99, 2};
    const auto* fields = reinterpret_cast<const qint32*>(&info);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(fields[i], expected[i]) << "field " << i;
}

TEST(TicketPluginFormat, BarcodeDetailsStayZeroWithoutBarcodes) {
    // All three details are given, but CanPrintBarcode is not, so the reader must report them as 0
    // instead of passing them through.
    const QByteArray extra = R"("BarcodeCount": 3, "RouteRangeMax": 999, "StopRangeTo": 9, )";
    const std::optional<TicketPlugin> plugin = TicketPlugin::parse(minimalPlugin("[]", extra));
    ASSERT_TRUE(plugin.has_value());
    EXPECT_EQ(plugin->info().BarcodeCount, 0);
    EXPECT_EQ(plugin->info().RouteRangeMax, 0);
    EXPECT_EQ(plugin->info().StopRangeTo, 0);
}

TEST(TicketPluginFormat, BarcodeCountDefaultsToTheBarcodesDrawn) {
    const QByteArray barcode =
        R"([{"type": "barcode", "symbology": "QRCODE", "data": "{ticket}",
             "x": 0, "y": 0, "width": 40, "height": 40}])";
    // CanPrintBarcode is on and BarcodeCount is left out; the number is then taken from the
    // element list, which holds one barcode.
    const std::optional<TicketPlugin> plugin =
        TicketPlugin::parse(minimalPlugin(barcode, R"("CanPrintBarcode": true, )"));
    ASSERT_TRUE(plugin.has_value());
    EXPECT_EQ(plugin->info().BarcodeCount, 1);
}

// The example in the format's documentation is itself an acceptable plug-in.
TEST(TicketPluginFormat, DocumentedExampleIsAccepted) {
    QFile doc(QStringLiteral(FAREBOARD_SAMPLES_DIR "/../docs/ticket-plugin.md"));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    const QByteArray text = doc.readAll();
    // The opening fence with its line break is 8 characters long, hence the offsets of 8 below:
    // the search for the closing fence must start after the opening one, or it would find that
    // again.
    const qsizetype start = text.indexOf("```json\n");
    const qsizetype end = text.indexOf("```", start + 8);
    // indexOf gives -1 when a fence is missing; a missing opening fails the first condition and a
    // missing closing the second.
    ASSERT_TRUE(start >= 0 && end > start);
    QString why;
    const std::optional<TicketPlugin> plugin =
        TicketPlugin::parse(text.mid(start + 8, end - start - 8), &why);
    ASSERT_TRUE(plugin.has_value()) << why.toStdString();
    EXPECT_EQ(plugin->info().PreviewHeight, 120);
    EXPECT_EQ(plugin->info().CompanyNameSwitch, 2);
    EXPECT_EQ(plugin->elements().size(), 5);
}

// `reason` is matched as part of the message, so a case needs just the words that tell its refusal
// from the others.
struct BadInput {
    const char* name;
    QByteArray bytes;
    const char* reason; // part of the reader's explanation
};

class MalformedPlugin : public ::testing::TestWithParam<BadInput> {};

// The same bytes go through both entrances: parse() for the explanation, then a file and
// readInfo() for the answer 0 and the record, which must not keep anything read before the fault
// was found.
TEST_P(MalformedPlugin, IsRefusedForItsReasonAndLeavesTheRecordZero) {
    const BadInput& c = GetParam();
    QString why;
    EXPECT_FALSE(TicketPlugin::parse(c.bytes, &why).has_value());
    EXPECT_TRUE(why.contains(QLatin1String(c.reason))) << why.toStdString();

    TempDir dir;
    const QString path = dir.write(QStringLiteral("bad.4SP"), c.bytes);
    PluginInfo info;
    EXPECT_EQ(TicketPluginHost::readInfo(path, info), 0);
    EXPECT_EQ(info, PluginInfo());
}

// `body` is the inside of the one element, without its braces.
QByteArray element(const QByteArray& body) {
    return minimalPlugin("[{" + body + "}]");
}

// The place and size are valid, so only the pattern can be at fault. It is put into the JSON as it
// stands and must not hold quotes or backslashes.
QByteArray text(const QByteArray& pattern) {
    return element(R"("type": "text", "x": 0, "y": 0, "width": 10, "height": 10, "text": ")" +
                   pattern + "\"");
}

// Both values are put between quotes here; a symbology that is not a text needs element() instead,
// as the SymbologyAsNumber case does.
QByteArray barcode(const QByteArray& symbology, const QByteArray& data) {
    return element(R"("type": "barcode", "x": 0, "y": 0, "width": 10, "height": 10,
                      "symbology": ")" +
                   symbology + R"(", "data": ")" + data + "\"");
}

// A depth of 2 gives [[]]. The brackets are balanced, so depth is the only thing wrong with the
// list.
QByteArray nested(int depth) {
    return minimalPlugin(QByteArray(depth, '[') + QByteArray(depth, ']'));
}

// The lines are valid elements, and the comma stands before all but the first, so the count alone
// can cause a refusal.
QByteArray manyElements(int count) {
    QByteArray list = "[";
    for (int i = 0; i < count; ++i)
        list +=
            QByteArray(i ? "," : "") + R"({"type": "line", "x1": 0, "y1": 0, "x2": 1, "y2": 1})";
    return minimalPlugin(list + "]");
}

// The sizes are passed as JSON text and not as numbers, which lets a case give a fraction, 1e300
// or a quoted "100".
QByteArray withSize(const QByteArray& width, const QByteArray& height) {
    return R"({"signature": "fareboard-ticket-plugin", "InfoHeader": 1, "PreviewWidth": )" + width +
           R"(, "PreviewHeight": )" + height + R"(, "elements": []})";
}

// The reason expected also fixes the order of the checks where a case lacks several things:
// NoVersion has no size and no elements either, yet must be refused for InfoHeader. Some cases
// need a setting to reach their check: StopRangeBackwards turns CanPrintBarcode on, since barcode
// details do not count without it. In {ticket:065} the 0 asks for zeros and the width is 65.
// Truncated loses just the closing brace. DeepNesting has to fail as JSON, before the elements are
// looked at.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedPlugin,
    ::testing::Values(
        BadInput{"Empty", "", "not a JSON object"}, BadInput{"NotJson", "整理券", "not a JSON"},
        BadInput{"Truncated", minimalPlugin().chopped(1), "not a JSON object"},
        BadInput{"TopLevelList", "[1, 2]", "not a JSON object"},
        BadInput{"NoSignature", R"({"InfoHeader": 1})", "signature"},
        BadInput{"WrongSignature", R"({"signature": "ticket", "InfoHeader": 1})", "signature"},
        BadInput{"NoVersion", R"({"signature": "fareboard-ticket-plugin"})", "InfoHeader"},
        BadInput{"NewerVersion", R"({"signature": "fareboard-ticket-plugin", "InfoHeader": 2})",
                 "InfoHeader"},
        BadInput{"VersionAsText", R"({"signature": "fareboard-ticket-plugin", "InfoHeader": "1"})",
                 "InfoHeader"},
        BadInput{"WidthZero", withSize("0", "40"), "PreviewWidth"},
        BadInput{"WidthOverLimit", withSize("4097", "40"), "PreviewWidth"},
        BadInput{"HeightOverLimit", withSize("100", "100000"), "PreviewHeight"},
        BadInput{"HeightNegative", withSize("100", "-1"), "PreviewHeight"},
        BadInput{"WidthFraction", withSize("99.5", "40"), "PreviewWidth"},
        BadInput{"WidthHuge", withSize("1e300", "40"), "PreviewWidth"},
        BadInput{"WidthAsText", withSize("\"100\"", "40"), "PreviewWidth"},
        BadInput{"FlagAsNumber", minimalPlugin("[]", R"("CanPrintDate": 1, )"), "CanPrintDate"},
        BadInput{"NoElements",
                 R"({"signature": "fareboard-ticket-plugin", "InfoHeader": 1,
                     "PreviewWidth": 10, "PreviewHeight": 10})",
                 "elements"},
        BadInput{"ElementsNotList", minimalPlugin("{}"), "elements"},
        BadInput{"TooManyElements", manyElements(TicketPlugin::maxElements + 1), "elements"},
        BadInput{"ElementNotObject", minimalPlugin("[42]"), "not an object"},
        BadInput{"UnknownType", element(R"("type": "circle")"), "unknown type"},
        BadInput{"TypeMissing", element(R"("x": 1)"), "type"},
        BadInput{"TextWithoutPlace", element(R"("type": "text", "text": "a")"), "x must"},
        BadInput{"TextTooBig", text("a").replace("\"height\": 10", "\"height\": 5000"), "height"},
        BadInput{"FontTooLarge", element(R"("type": "text", "x": 0, "y": 0, "width": 9, "height": 9,
                            "text": "a", "size": 9999)"),
                 "size"},
        BadInput{"AlignUnknown", element(R"("type": "text", "x": 0, "y": 0, "width": 9, "height": 9,
                            "text": "a", "align": "middle")"),
                 "align"},
        BadInput{"UnknownPlaceholder", text("{fare}"), "unknown placeholder"},
        BadInput{"UnclosedPlaceholder", text("{ticket"), "unclosed"},
        BadInput{"StrayBrace", text("a}b"), "unpaired"},
        BadInput{"PlaceholderWidthZero", text("{ticket:0}"), "width"},
        BadInput{"PlaceholderTooWide", text("{ticket:065}"), "width"},
        BadInput{"PlaceholderWidthNotNumber", text("{ticket:x}"), "bad placeholder"},
        BadInput{"LineWidthZero",
                 element(R"("type": "line", "x1": 0, "y1": 0, "x2": 1, "y2": 1, "lineWidth": 0)"),
                 "lineWidth"},
        BadInput{"BoxFilledAsText",
                 element(R"("type": "box", "x": 0, "y": 0, "width": 9, "height": 9,
                            "filled": "yes")"),
                 "filled"},
        BadInput{"UnknownSymbology", barcode("CODE999", "1"), "unknown symbology"},
        BadInput{"SymbologyAsNumber",
                 element(R"("type": "barcode", "x": 0, "y": 0, "width": 9, "height": 9,
                            "symbology": 20, "data": "1")"),
                 "symbology"},
        BadInput{"BarcodeWithoutData", barcode("CODE128", ""), "data must not be empty"},
        BadInput{"CompaniesNotTexts", minimalPlugin("[]", R"("companies": ["A", 2], )"),
                 "companies"},
        BadInput{"RemarksNotText", minimalPlugin("[]", R"("remarks": ["a"], )"), "remarks"},
        BadInput{"BarcodeCountZero",
                 minimalPlugin("[]", R"("CanPrintBarcode": true, "BarcodeCount": 0, )"),
                 "BarcodeCount"},
        BadInput{"StopRangeBackwards",
                 minimalPlugin("[]", R"("CanPrintBarcode": true, "BarcodeCount": 1,
                                        "StopRangeFrom": 9, "StopRangeTo": 3, )"),
                 "StopRangeTo"},
        BadInput{"DeepNesting", nested(100000), "not a JSON object"}),
    CaseName());

// A file one byte over the limit is refused even though its JSON is sound;
// at the limit it is read.
TEST(TicketPluginFormat, FileSizeLimitIsOneMebibyte) {
    TempDir dir;
    const QByteArray body = minimalPlugin();
    // Spaces after the closing brace are allowed in JSON, so the padding brings the file to
    // exactly the limit without changing its meaning; one more space below takes it over.
    const QByteArray atLimit = body + QByteArray(TicketPlugin::maxFileBytes - body.size(), ' ');
    PluginInfo info;
    EXPECT_EQ(TicketPluginHost::readInfo(dir.write(QStringLiteral("limit.4SP"), atLimit), info), 1);
    EXPECT_EQ(info.PreviewWidth, 100);

    QString why;
    EXPECT_FALSE(TicketPlugin::load(dir.write(QStringLiteral("over.4SP"), atLimit + ' '), &why));
    EXPECT_TRUE(why.contains(QLatin1String("larger"))) << why.toStdString();
}

// A file cut short anywhere, as by an interrupted copy, is refused.
TEST(TicketPluginFormat, EveryTruncationOfASampleIsRefused) {
    QFile file(barcodeSample);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Trimmed, because a line break at the end could be cut off and leave a complete plug-in,
    // which the loop would wrongly expect to be refused.
    const QByteArray whole = file.readAll().trimmed();
    // Without this, a sample that is refused for some other reason would pass the loop below.
    ASSERT_TRUE(TicketPlugin::parse(whole).has_value());
    // Runs from the empty file up to the one that lacks just its last byte.
    for (qsizetype length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(TicketPlugin::parse(whole.first(length)).has_value()) << "length " << length;
}

TEST(TicketPluginFormat, MissingAndEmptyPathsAreRefused) {
    TempDir dir;
    PluginInfo info;
    EXPECT_EQ(TicketPluginHost::readInfo(QString(), info), 0);
    EXPECT_EQ(TicketPluginHost::readInfo(dir.filePath(QStringLiteral("none.4SP")), info), 0);
    EXPECT_EQ(TicketPluginHost::readInfo(dir.path(), info), 0); // a folder
    // One record went through all three calls, so none of them may have written to it.
    EXPECT_EQ(info, PluginInfo());
}

// `fields` stands for one stop, and `expected` is the pattern with that stop's values filled in.
struct ExpandCase {
    const char* name;
    QString pattern;
    TicketFields fields;
    QString expected;
};

class TemplateExpansion : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(TemplateExpansion, FillsThePlaceholders) {
    const ExpandCase& c = GetParam();
    const std::optional<TicketTemplate> pattern = TicketTemplate::parse(c.pattern);
    ASSERT_TRUE(pattern.has_value());
    // The company is chosen by an index into this list, counted from 0, so 1 is やまびこバス.
    const QStringList companies{QStringLiteral("みなと交通"), QStringLiteral("やまびこバス")};
    EXPECT_EQ(pattern->expand(c.fields, companies), c.expected);
}

// The default company of -1 chooses none; {company} is then empty.
TicketFields stop(qint32 route, qint16 ticket, qint16 company = -1) {
    return TicketFields{QStringLiteral("市役所前"),
                        QStringLiteral("05-03-2024"),
                        QStringLiteral("08:15:00"),
                        route,
                        ticket,
                        4,
                        company};
}

// Sets the date alone, for the patterns that take it apart.
TicketFields dated(const QString& date) {
    TicketFields fields;
    fields.dateText = date;
    return fields;
}

// A width is a minimum: 12 in {route:03} becomes 012, while 12345 in {route:02} stays whole. The
// minus sign counts towards the width and stands before the zeros, so -7 in {ticket:04} gives
// -007. Doubled braces stand for single ones, so {{ticket}} }} gives {ticket} } and no number. The
// date parts are found in 05-03-2024, month first, and in 2024/05/03; from any other form they are
// empty, which leaves the two dots of the pattern.
INSTANTIATE_TEST_SUITE_P(
    Table, TemplateExpansion,
    ::testing::Values(ExpandCase{"PlainText", QStringLiteral("整理券"), stop(12, 5),
                                 QStringLiteral("整理券")},
                      ExpandCase{"AllTexts", QStringLiteral("{stop} {date} {time}"), stop(12, 5),
                                 QStringLiteral("市役所前 05-03-2024 08:15:00")},
                      ExpandCase{"Numbers", QStringLiteral("{route}/{ticket}/{row}"), stop(12, 5),
                                 QStringLiteral("12/5/4")},
                      ExpandCase{"ZeroPadded", QStringLiteral("{route:03}{ticket:03}"), stop(12, 5),
                                 QStringLiteral("012005")},
                      ExpandCase{"SpacePadded", QStringLiteral("[{route:4}]"), stop(12, 5),
                                 QStringLiteral("[  12]")},
                      ExpandCase{"LongerValueNotCut", QStringLiteral("{route:02}"), stop(12345, 5),
                                 QStringLiteral("12345")},
                      ExpandCase{"ZerosAfterMinus", QStringLiteral("{ticket:04}"), stop(1, -7),
                                 QStringLiteral("-007")},
                      ExpandCase{"Braces", QStringLiteral("{{ticket}} }}"), stop(1, 2),
                                 QStringLiteral("{ticket} }")},
                      ExpandCase{"CompanyChosen", QStringLiteral("{company}"), stop(1, 2, 1),
                                 QStringLiteral("やまびこバス")},
                      ExpandCase{"CompanyNone", QStringLiteral("<{company}>"), stop(1, 2, -1),
                                 QStringLiteral("<>")},
                      ExpandCase{"CompanyPastTheList", QStringLiteral("<{company}>"), stop(1, 2, 7),
                                 QStringLiteral("<>")},
                      ExpandCase{"SystemDateParts", QStringLiteral("{year}.{month}.{day}"),
                                 dated(QStringLiteral("05-03-2024")), QStringLiteral("2024.05.03")},
                      ExpandCase{"FixedDateParts", QStringLiteral("{year}.{month}.{day}"),
                                 dated(QStringLiteral("2024/05/03")), QStringLiteral("2024.05.03")},
                      ExpandCase{"OtherDateHasNoParts", QStringLiteral("{year}.{month}.{day}"),
                                 dated(QStringLiteral("3 May 2024")), QStringLiteral("..")}),
    CaseName());

} // namespace
