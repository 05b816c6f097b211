#pragma once

#include "ticket/core/PluginInfo.h"

#include <QString>
#include <QtGlobal>

class QComboBox;
class QPaintDevice;
class QPainter;
class QWidget;

// The ticket plug-in host of the resource library. A plug-in file is read
// once per version (see TicketPluginCache), so a plug-in edited while the
// program runs shows at the next call. An empty path, or a file that is not an acceptable plug-in,
// makes the three filling calls do nothing at all.

namespace TicketPluginHost {

// Nonzero when `path` is an acceptable plug-in; `info` is then filled with
// its fourteen fields, and left untouched otherwise.
int readInfo(const QString& path, PluginInfo& info);

// Puts the plug-in's remarks into a QPlainTextEdit, QTextEdit or QLineEdit,
// replacing what it held; other widgets are left alone.
void showRemarks(const QString& path, QWidget* textBox);

// Appends the plug-in's company names to `list`; what the list has chosen
// stays as it was (nothing, for a new list).
void fillCompanyList(const QString& path, QComboBox* list);

// Draws the ticket of one stop with its top left at the painter's origin.
void drawTicket(const QString& path, QPainter& painter, const QString& stopName,
                const QString& dateText, const QString& timeText, qint32 route, qint16 ticketNumber,
                qint16 row, qint16 companyIndex);
void drawTicket(const QString& path, QPaintDevice* device, const QString& stopName,
                const QString& dateText, const QString& timeText, qint32 route, qint16 ticketNumber,
                qint16 row, qint16 companyIndex);

} // namespace TicketPluginHost
