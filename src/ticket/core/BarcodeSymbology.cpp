#include "ticket/core/BarcodeSymbology.h"

#include <zint.h>

#include <array>

namespace {

struct Symbology {
    const char* name;
    int id;
};

// NW7 is the Japanese name of Codabar, common on bus and rail tickets; JAN
// is EAN-13 by its Japanese name.
constexpr std::array<Symbology, 11> symbologies{{
    {"CODE128", BARCODE_CODE128},
    {"CODE39", BARCODE_CODE39},
    {"NW7", BARCODE_CODABAR},
    {"CODABAR", BARCODE_CODABAR},
    {"ITF", BARCODE_C25INTER},
    {"JAN", BARCODE_EANX},
    {"EAN13", BARCODE_EANX},
    {"QRCODE", BARCODE_QRCODE},
    {"MICROQR", BARCODE_MICROQR},
    {"DATAMATRIX", BARCODE_DATAMATRIX},
    {"PDF417", BARCODE_PDF417},
}};

} // namespace

std::optional<int> BarcodeSymbology::fromName(const QString& name) {
    for (const Symbology& s : symbologies) {
        if (name == QLatin1String(s.name))
            return s.id;
    }
    return std::nullopt;
}

QStringList BarcodeSymbology::names() {
    QStringList out;
    for (const Symbology& s : symbologies)
        out.append(QString::fromLatin1(s.name));
    return out;
}
