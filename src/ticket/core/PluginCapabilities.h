#pragma once

#include "ticket/core/PluginInfo.h"

#include <QStringList>

// The property list the options page shows for a ticket plug-in: one line
// per capability, "---> 可能" or "---> 不可", and four lines of barcode
// details only for a plug-in that prints barcodes (six or ten lines).
namespace PluginCapabilities {

QStringList lines(const PluginInfo& info);

} // namespace PluginCapabilities
