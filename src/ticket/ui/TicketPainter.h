#pragma once

#include "ticket/core/TicketFields.h"

class QPainter;
class TicketPlugin;
struct TicketElement;

// Draws a plug-in's ticket for one stop: white paper of the plug-in's size,
// then its elements in file order, black on white. Texts are drawn without
// antialiasing, like a thermal ticket printer, so every pixel is black or
// white. A barcode whose data its symbology cannot hold is left out.
class TicketPainter {
public:
    explicit TicketPainter(const TicketPlugin& plugin) : m_plugin(plugin) {}

    void paint(QPainter& painter, const TicketFields& fields) const;

private:
    void paintText(QPainter& painter, const TicketElement& e, const TicketFields& fields) const;
    void paintLine(QPainter& painter, const TicketElement& e) const;
    void paintBox(QPainter& painter, const TicketElement& e) const;
    void paintBarcode(QPainter& painter, const TicketElement& e, const TicketFields& fields) const;

    const TicketPlugin& m_plugin;
};
