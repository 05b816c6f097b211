#pragma once

#include "ticket/core/PluginInfo.h"
#include "ticket/core/TicketElement.h"
#include "ticket/core/TicketFields.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A ticket plug-in file (".4SP"): a JSON description of a numbered ticket,
// its capabilities, remarks, company names and drawing elements. It is data
// only; nothing in it is ever run. The layout is described in
// docs/ticket-plugin.md.
//
// Reading is all-or-nothing: a file that is too large, is not JSON, lacks the
// signature, has a version this reader does not know, a size beyond the
// limits or any malformed element is refused as a whole.
class TicketPlugin {
public:
    static constexpr qint64 maxFileBytes = 1024 * 1024;
    static constexpr int maxPixels = 4096;
    static constexpr int maxElements = 1000;
    static constexpr int maxCompanies = 100;
    static constexpr int formatVersion = 1;
    static constexpr QLatin1String signature{"fareboard-ticket-plugin"};

    // Nothing when the file cannot be read or is refused; `why` (if given)
    // then says why, for developers of plug-ins.
    static std::optional<TicketPlugin> load(const QString& path, QString* why = nullptr);
    static std::optional<TicketPlugin> parse(QByteArrayView json, QString* why = nullptr);

    const PluginInfo& info() const { return m_info; }
    const QString& remarks() const { return m_remarks; }
    const QStringList& companies() const { return m_companies; }
    const QList<TicketElement>& elements() const { return m_elements; }

    // The text of a text element, or the data of a barcode, for one stop.
    QString expand(const TicketElement& element, const TicketFields& fields) const;

private:
    PluginInfo m_info;
    QString m_remarks;
    QStringList m_companies;
    QList<TicketElement> m_elements;
};
