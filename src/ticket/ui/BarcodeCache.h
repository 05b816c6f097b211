#pragma once

#include "ticket/ui/ZintBarcode.h"

#include <QString>
#include <memory>

// Barcodes encoded once per distinct content (symbology, data, printed
// text): a ticket may hold a thousand barcodes, most of them alike, and
// encoding is the costly part of drawing one. The cache is bounded; it is
// emptied when full. Only the window thread uses it.
namespace BarcodeCache {

std::shared_ptr<const ZintBarcode> barcode(int symbology, const QString& data, bool showText);

// How many barcodes were encoded so far.
int encodings();

} // namespace BarcodeCache
