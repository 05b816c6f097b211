#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The barcode kinds a ticket plug-in may name, by the names its files use
// ("CODE128", "NW7", "QRCODE", ...), and the libzint symbology of each.
// Only kinds that libzint draws with plain rectangles are offered, so the
// ticket painter needs nothing else.
namespace BarcodeSymbology {

// The libzint symbology number for a name; nothing for an unknown name.
std::optional<int> fromName(const QString& name);

// Every accepted name, in the order the documentation lists them.
QStringList names();

} // namespace BarcodeSymbology
