/*
 * Paints a parsed plug-in's ticket for one stop. paint() lays down the white paper and then sends
 * each element to the method for its kind, so later elements cover earlier ones. Texts and barcode
 * data are first expanded by the plug-in with the stop's fields, while lines and boxes look the
 * same at every stop.
 */
#include "ticket/ui/TicketPainter.h"

#include "platform/ui/FaceMap.h"
#include "ticket/core/TicketPlugin.h"
#include "ticket/ui/BarcodeCache.h"

#include <QPainter>

void TicketPainter::paint(QPainter& painter, const TicketFields& fields) const {
    // Pen, font and render hints change below; the matching restore() gives the caller its painter
    // back as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    const PluginInfo& info = m_plugin.info();
    painter.fillRect(0, 0, info.PreviewWidth, info.PreviewHeight, Qt::white);
    for (const TicketElement& e : m_plugin.elements()) {
        switch (e.kind) {
        case TicketElement::Kind::Text:
            paintText(painter, e, fields);
            break;
        case TicketElement::Kind::Line:
            paintLine(painter, e);
            break;
        case TicketElement::Kind::Box:
            paintBox(painter, e);
            break;
        case TicketElement::Kind::Barcode:
            paintBarcode(painter, e, fields);
            break;
        }
    }
    painter.restore();
}

void TicketPainter::paintText(QPainter& painter, const TicketElement& e,
                              const TicketFields& fields) const {
    QFont font(FaceMap::family(e.face));
    font.setPixelSize(e.pixelSize);
    font.setBold(e.bold);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    // White text shows only over something dark painted earlier, such as a filled box, because the
    // paper is white too.
    painter.setPen(e.inverse ? Qt::white : Qt::black);
    painter.drawText(e.rect, static_cast<int>(e.align), m_plugin.expand(e, fields));
}

void TicketPainter::paintLine(QPainter& painter, const TicketElement& e) const {
    // A flat cap ends the line at its end points; a square one would lengthen it by half the width
    // at both ends.
    painter.setPen(QPen(Qt::black, e.lineWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(e.line);
}

// The outline lies inside the box, so a box never draws beyond its rect.
void TicketPainter::paintBox(QPainter& painter, const TicketElement& e) const {
    if (e.filled) {
        painter.fillRect(e.rect, Qt::black);
        return;
    }
    // The width is capped at half the shorter side, rounded up. For a box 10 by 5 a width of 8
    // becomes 3: rows 0 to 2 and 2 to 4 meet and fill the box without leaving it.
    const int w = qMin(e.lineWidth, (qMin(e.rect.width(), e.rect.height()) + 1) / 2);
    const QRect r = e.rect;
    painter.fillRect(r.x(), r.y(), r.width(), w, Qt::black);
    // QRect::bottom() and right() name the last pixel inside, y + height - 1, hence the + 1.
    painter.fillRect(r.x(), r.bottom() - w + 1, r.width(), w, Qt::black);
    painter.fillRect(r.x(), r.y(), w, r.height(), Qt::black);
    painter.fillRect(r.right() - w + 1, r.y(), w, r.height(), Qt::black);
}

void TicketPainter::paintBarcode(QPainter& painter, const TicketElement& e,
                                 const TicketFields& fields) const {
    BarcodeCache::barcode(e.symbology, m_plugin.expand(e, fields), e.showText)
        ->paint(painter, e.rect);
}
