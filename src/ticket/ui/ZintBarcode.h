#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

class QPainter;
struct zint_symbol;

// One barcode encoded by libzint into its vector form: bars as rectangles in
// module units, and the human-readable text when asked for. Painting scales
// that form to fill a box, so a ticket can place a barcode anywhere.
class ZintBarcode {
public:
    // Data is UTF-8 text; a symbology that cannot hold it leaves the
    // barcode invalid, and an invalid barcode paints nothing.
    ZintBarcode(int symbology, const QString& data, bool showText);
    ~ZintBarcode();
    ZintBarcode(const ZintBarcode&) = delete;
    ZintBarcode& operator=(const ZintBarcode&) = delete;

    bool isValid() const { return m_valid; }
    QString error() const;

    // Size of the whole symbol, and its bars, in module units.
    QSizeF size() const;
    QList<QRectF> bars() const;

    void paint(QPainter& painter, const QRectF& box) const;

private:
    void paintTexts(QPainter& painter, const QRectF& box, qreal sx, qreal sy) const;

    struct Deleter {
        void operator()(zint_symbol* symbol) const;
    };
    std::unique_ptr<zint_symbol, Deleter> m_symbol;
    bool m_valid = false;
};
