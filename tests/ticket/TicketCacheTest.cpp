/*
 * Watches two counters while tickets are drawn: how often a plug-in file is parsed and how often a
 * barcode is encoded. A test writes a small plug-in to a scratch folder, draws it through
 * TicketPluginHost and looks at how far the counter has moved. Differences are compared, not
 * totals, because the counters belong to the process and earlier tests have already moved them.
 */
#include "support/TempDir.h"

#include "ticket/core/TicketPluginCache.h"
#include "ticket/ui/BarcodeCache.h"
#include "ticket/ui/TicketPluginHost.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// A plug-in of `count` barcodes of the same data (which may hold
// placeholders), and a box.
QByteArray barcodePlugin(int count, const char* data) {
    // Every barcode ends in a comma; the box that follows closes the list, so the JSON stays valid
    // for any count, zero included.
    QByteArray elements;
    for (int i = 0; i < count; ++i) {
        elements += QByteArray(R"({"type": "barcode", "symbology": "CODE128", "data": ")") + data +
                    QByteArray(R"(", "x": 0, "y": 0, "width": 200, "height": 30},)");
    }
    return R"({"signature": "fareboard-ticket-plugin", "InfoHeader": 1,
               "PreviewWidth": 200, "PreviewHeight": 80, "elements": [)" +
           elements + R"({"type": "box", "x": 0, "y": 40, "width": 200, "height": 40}]})";
}

// The image has the plug-in's own size, 200 by 80, so the paper covers all of it and two results
// can be compared as whole images.
QImage drawStop(const QString& path, const QString& stop, qint16 row) {
    QImage image(200, 80, QImage::Format_RGB32);
    TicketPluginHost::drawTicket(path, &image, stop, QStringLiteral("05-03-2024"),
                                 QStringLiteral("08:15:00"), 12, 5, row, 0);
    return image;
}

TEST(TicketCache, APluginIsParsedOncePerVersionOfItsFile) {
    TempDir dir;
    const QString path = dir.write(QStringLiteral("cached.4SP"), barcodePlugin(3, "123456"));
    const int before = TicketPluginCache::parses();
    for (qint16 row = 1; row <= 20; ++row)
        drawStop(path, QStringLiteral("駅前"), row);
    PluginInfo info;
    EXPECT_NE(TicketPluginHost::readInfo(path, info), 0);
    EXPECT_EQ(TicketPluginCache::parses() - before, 1) << "twenty stops, one parse";

    // An edit shows at the next stop.
    dir.write(QStringLiteral("cached.4SP"), barcodePlugin(1, "999"));
    // The second version is also shorter than the first, so the two differ in size even when both
    // are written within one tick of the file clock.
    drawStop(path, QStringLiteral("駅前"), 21);
    EXPECT_EQ(TicketPluginCache::parses() - before, 2);
    QFile::remove(path);
    EXPECT_EQ(TicketPluginHost::readInfo(path, info), 0) << "a removed plug-in is gone at once";
}

TEST(TicketCache, ABadPluginIsNotParsedAgainAtEveryStop) {
    TempDir dir;
    const QString path = dir.write(QStringLiteral("bad.4SP"), QByteArray("{ not json"));
    const int before = TicketPluginCache::parses();
    for (qint16 row = 1; row <= 5; ++row)
        drawStop(path, QStringLiteral("駅前"), row);
    // The failure is remembered too: five draws of the broken file cost one parse.
    EXPECT_EQ(TicketPluginCache::parses() - before, 1);
}

TEST(TicketCache, BarcodesAreEncodedOncePerDistinctContent) {
    TempDir dir;
    const QString same = dir.write(QStringLiteral("same.4SP"), barcodePlugin(200, "0120050"));
    int before = BarcodeCache::encodings();
    drawStop(same, QStringLiteral("駅前"), 1);
    drawStop(same, QStringLiteral("駅前"), 2);
    EXPECT_EQ(BarcodeCache::encodings() - before, 1) << "two hundred alike, two stops";

    // Content that follows the stop is encoded once for each stop.
    const QString perStop = dir.write(QStringLiteral("row.4SP"), barcodePlugin(50, "R{row:03}"));
    before = BarcodeCache::encodings();
    for (qint16 row = 1; row <= 3; ++row)
        drawStop(perStop, QStringLiteral("駅前"), row);
    drawStop(perStop, QStringLiteral("駅前"), 1);
    // Rows 1, 2 and 3 give R001, R002 and R003; the fourth draw needs R001 again and finds it
    // kept.
    EXPECT_EQ(BarcodeCache::encodings() - before, 3);
}

TEST(TicketCache, ACachedBarcodeDrawsLikeAFreshOne) {
    TempDir dir;
    const QString path = dir.write(QStringLiteral("one.4SP"), barcodePlugin(1, "R{row:03}"));
    const QImage first = drawStop(path, QStringLiteral("駅前"), 7);
    drawStop(path, QStringLiteral("駅前"), 8);
    EXPECT_EQ(drawStop(path, QStringLiteral("駅前"), 7), first);
    // Without this check, a cache that handed out the same barcode for any content would pass.
    EXPECT_NE(drawStop(path, QStringLiteral("駅前"), 8), first);
}

} // namespace
