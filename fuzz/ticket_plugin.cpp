// Fuzzes the ticket plug-in reader, and the expansion of what it accepts.

#include "ticket/TicketPlugin.h"

#include <cstddef>
#include <cstdint>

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
    return 0;
}
