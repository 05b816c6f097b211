/*
 * Serves the plug-in calls by path: reading the info, filling widgets and drawing a ticket. Each
 * call asks the cache for the parsed plug-in and returns quietly when there is none. The shared
 * pointer it holds keeps that plug-in alive until the call ends, even if the cache moves on to
 * another file meanwhile.
 */
#include "ticket/ui/TicketPluginHost.h"

#include "ticket/core/TicketPluginCache.h"
#include "ticket/ui/TicketPainter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

int TicketPluginHost::readInfo(const QString& path, PluginInfo& info) {
    const std::shared_ptr<const TicketPlugin> plugin = TicketPluginCache::plugin(path);
    if (!plugin)
        return 0;
    info = plugin->info();
    return 1;
}

void TicketPluginHost::showRemarks(const QString& path, QWidget* textBox) {
    if (!textBox)
        return;
    const std::shared_ptr<const TicketPlugin> plugin = TicketPluginCache::plugin(path);
    if (!plugin)
        return;
    // QPlainTextEdit and QTextEdit are unrelated classes, so each needs its own cast. Plain text
    // is set in both, so markup in the remarks appears as written.
    if (auto* plain = qobject_cast<QPlainTextEdit*>(textBox))
        plain->setPlainText(plugin->remarks());
    else if (auto* rich = qobject_cast<QTextEdit*>(textBox))
        rich->setPlainText(plugin->remarks());
    else if (auto* line = qobject_cast<QLineEdit*>(textBox))
        line->setText(plugin->remarks());
}

void TicketPluginHost::fillCompanyList(const QString& path, QComboBox* list) {
    if (!list)
        return;
    const std::shared_ptr<const TicketPlugin> plugin = TicketPluginCache::plugin(path);
    if (!plugin)
        return;
    // Adding names chooses none: an empty list would otherwise select its
    // first entry, and the ticket could never go without a company.
    const int chosen = list->currentIndex();
    list->addItems(plugin->companies());
    // For a new list `chosen` is -1, and setting that index clears the selection that adding the
    // names made.
    list->setCurrentIndex(chosen);
}

void TicketPluginHost::drawTicket(const QString& path, QPainter& painter, const QString& stopName,
                                  const QString& dateText, const QString& timeText, qint32 route,
                                  qint16 ticketNumber, qint16 row, qint16 companyIndex) {
    const std::shared_ptr<const TicketPlugin> plugin = TicketPluginCache::plugin(path);
    if (!plugin)
        return;
    // Filled by position: the order here must follow the members of TicketFields, and swapping two
    // numbers of the same type would still compile.
    const TicketFields fields{stopName, dateText, timeText, route, ticketNumber, row, companyIndex};
    TicketPainter(*plugin).paint(painter, fields);
}

// Opens a painter of its own on the device and passes on to the overload above; the painter ends
// when this returns. An empty path returns before any painter is opened, so the device is not
// touched.
void TicketPluginHost::drawTicket(const QString& path, QPaintDevice* device,
                                  const QString& stopName, const QString& dateText,
                                  const QString& timeText, qint32 route, qint16 ticketNumber,
                                  qint16 row, qint16 companyIndex) {
    if (!device || path.isEmpty())
        return;
    QPainter painter(device);
    TicketPluginHost::drawTicket(path, painter, stopName, dateText, timeText, route, ticketNumber,
                                 row, companyIndex);
}
