// Cost of the ticket preview at a stop step with a plug-in at its limits:
// 1 000 elements, 999 of them two-dimensional barcodes whose content follows
// the ticket number.
// The goal is that stepping with the preview open stays within a 60 Hz
// frame (16.7 ms), so the plug-in is parsed once and each distinct barcode
// encoded once, not at every stop.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

#include "ticket/ui/TicketPluginHost.h"

namespace {

QByteArray limitPlugin() {
    QByteArray elements;
    for (int i = 0; i < 999; ++i) {
        elements +=
            QByteArray(R"({"type": "barcode", "symbology": "QRCODE", "data": "T{ticket:03}",)") +
            QByteArray(R"( "x": )") + QByteArray::number((i % 20) * 11) + R"(, "y": )" +
            QByteArray::number((i / 20) * 2) + R"(, "width": 10, "height": 10},)";
    }
    return R"({"signature": "fareboard-ticket-plugin", "InfoHeader": 1,
               "PreviewWidth": 220, "PreviewHeight": 120,
               "elements": [)" +
           elements + R"({"type": "box", "x": 0, "y": 0, "width": 220, "height": 120}]})";
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("limit.4SP"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(limitPlugin()) < 0)
        return 1;
    file.close();

    PluginInfo info;
    if (TicketPluginHost::readInfo(path, info) == 0)
        return 1; // the plug-in must be within every limit
    QImage preview(220, 120, QImage::Format_RGB32);
    // A route of 30 stops, stepped forward and back five times: each stop
    // has its own ticket number, so its own barcode content.
    constexpr int stops = 30;
    constexpr int passes = 10;
    QElapsedTimer clock;
    clock.start();
    for (int pass = 0; pass < passes; ++pass) {
        for (int k = 1; k <= stops; ++k) {
            const qint16 stop = qint16(pass % 2 ? stops + 1 - k : k);
            TicketPluginHost::drawTicket(path, &preview, QStringLiteral("市役所前"),
                                         QStringLiteral("05-03-2024"), QStringLiteral("08:15:00"),
                                         12, stop, stop, 0);
        }
    }
    const double perStepMs = double(clock.nsecsElapsed()) / 1e6 / (stops * passes);
    std::printf("figure: ticket_preview_1000_barcodes_step_ms = %.3f (goal <= 16.7)\n", perStepMs);
    return 0;
}
