/*
 * Encodes data with libzint into a list of rectangles and texts, and paints that list scaled to a
 * box. The constructor does all the encoding and sets m_valid last; size(), bars() and paint()
 * check that flag before they touch the vector data. The symbol belongs to a unique_ptr whose
 * deleter hands it back to libzint.
 */
#include "ticket/ui/ZintBarcode.h"

#include "platform/ui/FaceMap.h"
#include "ticket/core/ZintLibrary.h"

#include <QFont>
#include <QPainter>

void ZintBarcode::Deleter::operator()(zint_symbol* symbol) const {
    // A symbol exists only once the library is loaded.
    ZintLibrary::get()->ZBarcode_Delete(symbol);
}

ZintBarcode::ZintBarcode(int symbology, const QString& data, bool showText) {
    // Without libzint no barcode is encoded and none is painted; the rest
    // of the ticket is drawn as usual.
    const ZintLibrary* zint = ZintLibrary::get();
    if (!zint)
        return;
    m_symbol.reset(zint->ZBarcode_Create());
    if (!m_symbol || data.isEmpty())
        return;
    m_symbol->symbology = symbology;
    // Tells libzint that the bytes are UTF-8, which must agree with the conversion below; the
    // length passed on is in bytes, not characters.
    m_symbol->input_mode = UNICODE_MODE;
    m_symbol->show_hrt = showText ? 1 : 0;
    const QByteArray utf8 = data.toUtf8();
    const int result = zint->ZBarcode_Encode_and_Buffer_Vector(
        m_symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()),
        static_cast<int>(utf8.size()), 0);
    // Codes below ZINT_ERROR are success or mere warnings, so a barcode with a warning is still
    // drawn. Width and height must be above zero because paint() divides by them.
    m_valid = result < ZINT_ERROR && m_symbol->vector && m_symbol->vector->width > 0 &&
              m_symbol->vector->height > 0;
}

ZintBarcode::~ZintBarcode() = default;

QString ZintBarcode::error() const {
    if (!ZintLibrary::get())
        return QStringLiteral("libzint is not available");
    return m_symbol ? QString::fromUtf8(m_symbol->errtxt) : QStringLiteral("out of memory");
}

QSizeF ZintBarcode::size() const {
    if (!m_valid)
        return {};
    return QSizeF(m_symbol->vector->width, m_symbol->vector->height);
}

QList<QRectF> ZintBarcode::bars() const {
    QList<QRectF> out;
    if (!m_valid)
        return out;
    for (const zint_vector_rect* r = m_symbol->vector->rectangles; r; r = r->next)
        out.append(QRectF(r->x, r->y, r->width, r->height));
    return out;
}

void ZintBarcode::paint(QPainter& painter, const QRectF& box) const {
    if (!m_valid)
        return;
    // The two directions scale separately, so the symbol fills the box whatever its proportions.
    // With 100 modules in a box 200 wide, a bar at 10 that is 3 wide lands at 20 and is 6 wide.
    const qreal sx = box.width() / m_symbol->vector->width;
    const qreal sy = box.height() / m_symbol->vector->height;
    for (const QRectF& bar : bars()) {
        painter.fillRect(QRectF(box.x() + bar.x() * sx, box.y() + bar.y() * sy, bar.width() * sx,
                                bar.height() * sy),
                         Qt::black);
    }
    paintTexts(painter, box, sx, sy);
}

// libzint places each text by its baseline, at the left, centre or right
// end given by its alignment.
void ZintBarcode::paintTexts(QPainter& painter, const QRectF& box, qreal sx, qreal sy) const {
    for (const zint_vector_string* s = m_symbol->vector->strings; s; s = s->next) {
        QFont font(FaceMap::family(QStringLiteral("ＭＳ ゴシック")));
        // In a low box the scaled size can round to 0, which QFont does not accept as a pixel
        // size.
        font.setPixelSize(qMax(1, qRound(s->fsize * sy)));
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(s->text)).trimmed();
        // Measured after setFont(), since the painter's metrics follow its current font.
        const qreal width = painter.fontMetrics().horizontalAdvance(text);
        qreal x = box.x() + s->x * sx;
        // 0 is centred, 2 is right-aligned, and anything else starts at x. A centred text 40 wide
        // placed at 100 starts at 80.
        if (s->halign == 0)
            x -= width / 2;
        else if (s->halign == 2)
            x -= width;
        painter.drawText(QPointF(x, box.y() + s->y * sy), text);
    }
}
