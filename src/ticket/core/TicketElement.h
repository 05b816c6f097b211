#pragma once

#include "ticket/core/TicketTemplate.h"

#include <QLine>
#include <QRect>
#include <QString>
#include <Qt>

// One drawing step of a ticket, as read from a plug-in file: a text with
// placeholders, a line, a box or a barcode. Places are in ticket pixels.
struct TicketElement {
    enum class Kind { Text, Line, Box, Barcode };

    Kind kind = Kind::Text;
    QRect rect;           // text, box and barcode
    QLine line;           // line
    int lineWidth = 1;    // line and box outline
    bool filled = false;  // box
    TicketTemplate text;  // the text, or the barcode's data
    QString face;         // design face name of a text
    int pixelSize = 12;   // text height in pixels
    bool bold = false;    // text
    bool inverse = false; // text: white, for printing on a filled box
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter; // text within its rect
    int symbology = 0;                                      // libzint symbology of a barcode
    bool showText = false; // barcode: print the human-readable text under the bars
};
