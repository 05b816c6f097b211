/*
 * Looks a barcode up by a key built from its content, and encodes and stores it when the key is
 * new.
 */
#include "ticket/ui/BarcodeCache.h"

#include <QHash>

namespace BarcodeCache {

namespace {

// Enough for every barcode of a ticket at its limit, several stops over.
constexpr qsizetype maxEntries = 4096;

QHash<QString, std::shared_ptr<const ZintBarcode>> g_barcodes;
int g_encodings = 0;

// The sign also ends the number: without it, symbology 2 with data "01" and symbology 20 with data
// "1" would share a key.
QString keyOf(int symbology, const QString& data, bool showText) {
    return QString::number(symbology) + (showText ? u'+' : u'-') + data;
}

} // namespace

std::shared_ptr<const ZintBarcode> barcode(int symbology, const QString& data, bool showText) {
    const QString key = keyOf(symbology, data, showText);
    if (const auto found = g_barcodes.constFind(key); found != g_barcodes.cend())
        return *found;
    if (g_barcodes.size() >= maxEntries)
        g_barcodes.clear();
    ++g_encodings;
    // Stored even when encoding failed, so bad data is not tried again at each drawing.
    auto encoded = std::make_shared<const ZintBarcode>(symbology, data, showText);
    g_barcodes.insert(key, encoded);
    return encoded;
}

int encodings() {
    return g_encodings;
}

} // namespace BarcodeCache
