/*
 * Draws tickets from sample and hand-written plug-ins and compares the pixels. TicketPluginHost
 * paints from a path, while the tests load the same file through TicketPlugin to learn where an
 * element lies; they then crop the image to that box and compare it with the text drawn alone, or
 * with the bars ZintBarcode yields. Other tests hand widgets to the host for remarks and company
 * names, or give it paths that hold no usable plug-in. The widgets need a QApplication that exists
 * before the tests run.
 */
#include "platform/ui/FaceMap.h"
#include "ticket/core/TicketPlugin.h"
#include "ticket/ui/TicketPluginHost.h"
#include "ticket/ui/ZintBarcode.h"

#include "support/CaseName.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <zint.h>

namespace {

const QString plainSample = QStringLiteral(FAREBOARD_SAMPLES_DIR "/plugins/plain.4SP");
const QString barcodeSample = QStringLiteral(FAREBOARD_SAMPLES_DIR "/plugins/barcode.4SP");

// The preview surface is cleared to this colour first, so "nothing drawn"
// and "drawn white" can be told apart.
const QRgb untouched = qRgb(0x40, 0x80, 0xC0);

// Everything but the ticket number is fixed, so two images made from these fields can differ only
// through that number.
TicketFields cityHall(qint16 ticket) {
    return TicketFields{QStringLiteral("市役所前"),
                        QStringLiteral("05-03-2024"),
                        QStringLiteral("08:15:00"),
                        12,
                        ticket,
                        4,
                        1};
}

// The default surface is 20 pixels wider and higher than the barcode sample's 220 by 120, which
// leaves a strip on the right and at the bottom where painting outside the paper would show.
QImage drawTicket(const QString& path, const TicketFields& f, QSize size = QSize(240, 140)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(untouched);
    TicketPluginHost::drawTicket(path, &image, f.stopName, f.dateText, f.timeText, f.route,
                                 f.ticketNumber, f.row, f.companyIndex);
    return image;
}

// Counts pure black only; a grey pixel from smoothed edges would not count.
int blackPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == qRgb(0, 0, 0);
    }
    return count;
}

// The text element of the plug-in that shows `wanted` for these fields.
const TicketElement* textShowing(const TicketPlugin& plugin, const TicketFields& fields,
                                 const QString& wanted) {
    // The first match wins. The result points into the plug-in's own list, so the plug-in must
    // outlive it.
    for (const TicketElement& e : plugin.elements()) {
        if (e.kind == TicketElement::Kind::Text && plugin.expand(e, fields) == wanted)
            return &e;
    }
    return nullptr;
}

// What `text` looks like alone in the element's box, drawn directly with
// the element's face, size and alignment: the reference for a crop of the
// ticket.
QImage referenceText(const TicketElement& e, const QString& text) {
    // The image is only as large as the box and the text starts at its origin, because cropping
    // the ticket to the element moves the box to (0, 0) as well.
    QImage image(e.rect.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(FaceMap::family(e.face));
    font.setPixelSize(e.pixelSize);
    font.setBold(e.bold);
    // Without smoothing, the pixels do not depend on where the box lies or what is blended
    // beneath, so the images can be compared for exact equality.
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(0, 0), e.rect.size()), static_cast<int>(e.align), text);
    return image;
}

// `start` is a column of the whole image, not counted from the left edge of the searched stretch.
struct BlackRun {
    int start;
    int length;
};

// The black stretches of one pixel row between two columns.
QList<BlackRun> blackRuns(const QImage& image, int y, int left, int right) {
    QList<BlackRun> runs;
    for (int x = left; x <= right; ++x) {
        if (image.pixel(x, y) != qRgb(0, 0, 0))
            continue;
        // A run grows while the next black column is the one right after its end; otherwise a new
        // one begins with length 0 and is counted up below. Black at columns 3, 4 and 7 gives {3,
        // 2} and {7, 1}: at 4, 3 + 1 is 4, so the run goes on; at 7, 3 + 2 is 5, so another
        // starts.
        if (runs.isEmpty() || runs.last().start + runs.last().length != x)
            runs.append(BlackRun{x, 0});
        ++runs.last().length;
    }
    return runs;
}

class DrawnTicket : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests may use `plugin`
    // without checking it again.
    void SetUp() override {
        plugin = TicketPlugin::load(barcodeSample);
        ASSERT_TRUE(plugin.has_value());
    }
    std::optional<TicketPlugin> plugin;
};

TEST_F(DrawnTicket, ShowsTheTicketNumberAndTheStopName) {
    const TicketFields fields = cityHall(5);
    const QImage ticket = drawTicket(barcodeSample, fields);
    for (const QString& wanted : {QStringLiteral("5"), QStringLiteral("市役所前")}) {
        const TicketElement* e = textShowing(*plugin, fields, wanted);
        ASSERT_NE(e, nullptr) << wanted.toStdString();
        const QImage expected = referenceText(*e, wanted);
        // Guards the comparison below: if the font drew nothing, two blank boxes would be equal
        // and the test would prove nothing.
        ASSERT_GT(blackPixels(expected), 10);
        // Equality of the whole box also shows that no other element paints into it.
        EXPECT_EQ(ticket.copy(e->rect), expected) << wanted.toStdString();
    }
}

TEST_F(DrawnTicket, AnotherTicketNumberChangesOnlyItsOwnBox) {
    // The box is looked up once, with ticket 5, and serves for ticket 8 too, since the place
    // belongs to the template and not to the value shown.
    const TicketElement* e = textShowing(*plugin, cityHall(5), QStringLiteral("5"));
    ASSERT_NE(e, nullptr);
    const QImage five = drawTicket(barcodeSample, cityHall(5));
    const QImage eight = drawTicket(barcodeSample, cityHall(8));
    EXPECT_NE(five.copy(e->rect), eight.copy(e->rect));
    EXPECT_EQ(eight.copy(e->rect), referenceText(*e, QStringLiteral("8")));
}

TEST_F(DrawnTicket, PaperCoversThePluginSizeOnly) {
    const QImage ticket = drawTicket(barcodeSample, cityHall(5));
    // The sample measures 220 by 120, so (219, 119) is its last pixel, and column 220 and row 120
    // are the first ones outside, which must keep the colour the surface was cleared to.
    EXPECT_EQ(ticket.pixel(100, 50), qRgb(255, 255, 255));
    EXPECT_EQ(ticket.pixel(219, 119), qRgb(0, 0, 0)); // the outline's corner
    EXPECT_EQ(ticket.pixel(220, 50), untouched);
    EXPECT_EQ(ticket.pixel(100, 120), untouched);
}

// The bars on the ticket are read back along one row and compared with
// libzint's own encoding of the data the template promises: route 12 and
// ticket 5 give "012005".
TEST_F(DrawnTicket, BarcodeCarriesTheTemplateData) {
    const TicketFields fields = cityHall(5);
    const auto barcode =
        std::find_if(plugin->elements().begin(), plugin->elements().end(),
                     [](const TicketElement& e) { return e.kind == TicketElement::Kind::Barcode; });
    ASSERT_NE(barcode, plugin->elements().end());
    EXPECT_EQ(plugin->expand(*barcode, fields), QStringLiteral("012005"));

    const ZintBarcode expected(BARCODE_CODE128, QStringLiteral("012005"), false);
    ASSERT_TRUE(expected.isValid()) << expected.error().toStdString();
    const QImage ticket = drawTicket(barcodeSample, fields);
    const QRect box = barcode->rect;
    // One row through the middle of the box is enough for a linear code. QRect::right() is the
    // last column inside the box, which suits blackRuns, where both ends are included.
    const QList<BlackRun> drawn = blackRuns(ticket, box.center().y(), box.left(), box.right());
    const QList<QRectF> bars = expected.bars();
    // The loop indexes both lists by the same number, so a difference in count has to end the test
    // here.
    ASSERT_EQ(drawn.size(), bars.size());
    // The bars come in the symbol's own units and are stretched to the width of the box. With a
    // symbol 100 units wide in a box of 200 pixels the scale is 2, and a bar at 10 that is 3 wide
    // should start 20 pixels into the box and be 6 long. One pixel of tolerance allows for
    // rounding to whole columns.
    const qreal scale = box.width() / expected.size().width();
    for (qsizetype i = 0; i < bars.size(); ++i) {
        EXPECT_NEAR(drawn[i].start, box.x() + bars[i].x() * scale, 1.0) << "bar " << i;
        EXPECT_NEAR(drawn[i].length, bars[i].width() * scale, 1.0) << "bar " << i;
    }
}

TEST(TicketDrawing, BarcodeItsSymbologyCannotHoldIsLeftOut) {
    TempDir dir;
    // JAN codes hold digits, and {stop} becomes 市役所前. The plug-in itself is well formed, so it
    // loads; the trouble appears only when the data is filled in for drawing.
    const QString path = dir.write(QStringLiteral("jan.4SP"), R"({
        "signature": "fareboard-ticket-plugin", "InfoHeader": 1,
        "PreviewWidth": 100, "PreviewHeight": 60,
        "elements": [
          {"type": "barcode", "symbology": "JAN", "data": "{stop}",
           "x": 0, "y": 0, "width": 100, "height": 30},
          {"type": "box", "x": 0, "y": 40, "width": 100, "height": 20, "filled": true}]})");
    const QImage ticket = drawTicket(path, cityHall(5));
    EXPECT_EQ(blackPixels(ticket.copy(0, 0, 100, 30)), 0);
    // The filled box comes after the barcode in the list, so its 2000 black pixels show that
    // leaving out one element does not end the drawing.
    EXPECT_EQ(blackPixels(ticket.copy(0, 40, 100, 20)), 100 * 20);
}

TEST(TicketDrawing, PlainSampleDrawsTheDateFromEitherForm) {
    const std::optional<TicketPlugin> plugin = TicketPlugin::load(plainSample);
    ASSERT_TRUE(plugin.has_value());
    TicketFields fixed = cityHall(5);
    // cityHall() gives the date as 05-03-2024, month first; this is the same day with the year
    // first. Both must come out as 2024年05月03日.
    fixed.dateText = QStringLiteral("2024/05/03");
    const TicketElement* e = textShowing(*plugin, fixed, QStringLiteral("2024年05月03日"));
    // Finding the element already proves the year-first form; the image comparison then proves the
    // other one.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(drawTicket(plainSample, cityHall(5)).copy(e->rect),
              drawTicket(plainSample, fixed).copy(e->rect));
}

TEST(TicketPluginHost, RemarksFillEveryKindOfTextBox) {
    const std::optional<TicketPlugin> plugin = TicketPlugin::load(barcodeSample);
    ASSERT_TRUE(plugin.has_value());
    ASSERT_FALSE(plugin->remarks().isEmpty());
    QPlainTextEdit plain(QStringLiteral("old"));
    QTextEdit rich(QStringLiteral("old"));
    QLineEdit line(QStringLiteral("old"));
    TicketPluginHost::showRemarks(barcodeSample, &plain);
    TicketPluginHost::showRemarks(barcodeSample, &rich);
    TicketPluginHost::showRemarks(barcodeSample, &line);
    // The old text must be replaced, not added to, or it would still stand in front of the
    // remarks.
    EXPECT_EQ(plain.toPlainText(), plugin->remarks());
    EXPECT_TRUE(plain.toPlainText().contains(QStringLiteral("CODE128")));
    EXPECT_EQ(rich.toPlainText(), plugin->remarks());
    EXPECT_TRUE(line.text().startsWith(QStringLiteral("バーコードは")));

    QLabel label(QStringLiteral("old")); // not a text box: left alone, no crash
    TicketPluginHost::showRemarks(barcodeSample, &label);
    TicketPluginHost::showRemarks(barcodeSample, nullptr);
    EXPECT_EQ(label.text(), QStringLiteral("old"));
}

TEST(TicketPluginHost, CompanyNamesAreAppendedToTheList) {
    QComboBox list;
    list.addItem(QStringLiteral("既存"));
    TicketPluginHost::fillCompanyList(barcodeSample, &list);
    // The entry already in the list stays at index 0 and the sample's two companies follow it.
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.itemText(1), QStringLiteral("みなと交通"));
    EXPECT_EQ(list.itemText(2), QStringLiteral("やまびこバス"));

    QComboBox none;
    TicketPluginHost::fillCompanyList(plainSample, &none); // a plug-in without companies
    TicketPluginHost::fillCompanyList(barcodeSample, nullptr);
    EXPECT_EQ(none.count(), 0);
}

// The combination of the two pointers selects the kind of path; unusablePath() turns it into a
// real one.
struct UnusablePath {
    const char* name;
    const char* file;    // in a scratch folder: "" the folder itself, null an empty path
    const char* content; // written to `file`; null: nothing there
};

QString unusablePath(const UnusablePath& c, const TempDir& dir) {
    // The null test has to come first, because the next one reads the first character.
    if (!c.file)
        return {};
    if (!*c.file)
        return dir.path();
    if (!c.content)
        return dir.filePath(QString::fromUtf8(c.file));
    // The content is a plain C string and ends at its first zero byte, so "MZ\x90\x00" gives a
    // file of three bytes.
    return dir.write(QString::fromUtf8(c.file), c.content);
}

class UnusablePlugin : public ::testing::TestWithParam<UnusablePath> {};

// The drawing and filling calls get whatever path the options hold, also an
// empty one or a file that has gone bad; then nothing at all is touched.
TEST_P(UnusablePlugin, DrawsAndAddsNothing) {
    TempDir dir;
    const QString path = unusablePath(GetParam(), dir);
    const QImage ticket = drawTicket(path, cityHall(5));
    // Filled like the surface in drawTicket(), so equality means that not even the white paper was
    // painted.
    QImage blank(ticket.size(), QImage::Format_RGB32);
    blank.fill(untouched);
    EXPECT_EQ(ticket, blank);

    QPlainTextEdit remarks(QStringLiteral("previous remarks"));
    TicketPluginHost::showRemarks(path, &remarks);
    // The old remarks stay; a plug-in that cannot be used does not clear the box.
    EXPECT_EQ(remarks.toPlainText(), QStringLiteral("previous remarks"));
    QComboBox list;
    list.addItem(QStringLiteral("既存"));
    TicketPluginHost::fillCompanyList(path, &list);
    EXPECT_EQ(list.count(), 1);
}

// The last case is sound JSON with a company and remarks, and just its symbology is unknown. It
// shows that one bad element makes the whole file unusable: neither "A" nor "r" may reach the
// widgets.
INSTANTIATE_TEST_SUITE_P(Paths, UnusablePlugin,
                         ::testing::Values(UnusablePath{"Empty", nullptr, nullptr},
                                           UnusablePath{"Missing", "none.4SP", nullptr},
                                           UnusablePath{"Folder", "", nullptr},
                                           UnusablePath{"NotAPlugin", "x.4SP", "MZ\x90\x00"},
                                           UnusablePath{"UnknownSymbology", "y.4SP", R"({
                                           "signature": "fareboard-ticket-plugin",
                                           "InfoHeader": 1, "PreviewWidth": 9,
                                           "PreviewHeight": 9, "companies": ["A"],
                                           "remarks": "r", "elements": [
                                           {"type": "barcode", "symbology": "MAXICODE",
                                            "data": "1", "x": 0, "y": 0,
                                            "width": 9, "height": 9}]})"}),
                         CaseName());

} // namespace
