// Fuzzes the ticket plug-in reader, the expansion of what it accepts, and
// drawing the ticket, barcodes and all (libzint), onto a picture of the
// plug-in's own size.

#include "ticket/core/TicketPlugin.h"
#include "ticket/ui/TicketPainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_ticket_plugin";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView json(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<TicketPlugin> plugin = TicketPlugin::parse(json);
    if (!plugin)
        return 0;
    TicketFields fields;
    fields.stopName = QStringLiteral("市立中央図書館入口");
    fields.dateText = QStringLiteral("12-20-2026");
    fields.timeText = QStringLiteral("09:05:03");
    fields.route = 12;
    fields.ticketNumber = -32768;
    fields.row = 301;
    fields.companyIndex = 99;
    for (const TicketElement& element : plugin->elements())
        (void)plugin->expand(element, fields);
    // The reader keeps the size within TicketPlugin::maxPixels.
    const int width = std::max(1, plugin->info().PreviewWidth);
    const int height = std::max(1, plugin->info().PreviewHeight);
    if (width > TicketPlugin::maxPixels || height > TicketPlugin::maxPixels)
        __builtin_trap();
    // A smaller picture keeps the runs fast; what lies beyond it is clipped.
    QImage picture(std::min(width, 1024), std::min(height, 1024), QImage::Format_RGB32);
    QPainter painter(&picture);
    TicketPainter(*plugin).paint(painter, fields);
    return 0;
}
