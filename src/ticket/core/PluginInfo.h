#pragma once

#include <QtGlobal>

// What a ticket plug-in reports about itself: fourteen signed 32-bit values
// in this order, laid out as the host's callers expect them. A caller zeroes
// the record before asking; a refused file leaves it as it was.
struct PluginInfo {
    qint32 InfoHeader = 0;    // the plug-in file's format version
    qint32 PreviewWidth = 0;  // ticket picture width in pixels
    qint32 PreviewHeight = 0; // ticket picture height in pixels
    qint32 CanPrintDate = 0;
    qint32 CanPrintTime = 0;
    qint32 CanPrintRoute = 0;
    qint32 CanPrintStopName = 0;
    qint32 CanPrintBarcode = 0; // the five fields below matter only when 1
    qint32 BarcodeCount = 0;
    qint32 RouteRangeMax = 0;      // highest settable route number; the range starts at 1
    qint32 BarcodeRouteMethod = 0; // 1: serial numbers; otherwise route number + direction flag
    qint32 StopRangeFrom = 0;
    qint32 StopRangeTo = 0;
    qint32 CompanyNameSwitch = 0; // 1 or more: company names to choose from

    friend bool operator==(const PluginInfo&, const PluginInfo&) = default;
};

static_assert(sizeof(PluginInfo) == 14 * sizeof(qint32), "fourteen packed 32-bit fields");
