/*
 * Gives access to one CSV member of a feed by column name. open() turns the header row into a map
 * from trimmed name to index, column() and required() look an index up there, and that index picks
 * the field from each row the reader steps to.
 */
#include "route/core/GtfsTable.h"

#include "route/core/GtfsFeed.h"

bool GtfsTable::open(const GtfsFeed& feed, const QString& name, bool required, QString* error) {
    m_name = name;
    m_missing = !feed.has(name);
    if (m_missing) {
        if (required)
            *error = QStringLiteral("GTFS-JP の必須ファイル %1 がありません。").arg(name);
        return false;
    }
    m_device = feed.member(name, error);
    if (!m_device)
        return false;
    // The reader works on the raw pointer, so m_device must live as long as m_reader.
    m_reader = std::make_unique<CsvReader>(m_device.get());
    if (!m_reader->next()) {
        *error = m_reader->error().isEmpty()
                     ? QStringLiteral("%1 に見出しの行がありません。").arg(name)
                     : this->error();
        return false;
    }
    // A repeated name keeps its last index: "a,b,a" gives 2 for "a".
    for (qsizetype i = 0; i < m_reader->fieldCount(); ++i)
        m_columns.insert(m_reader->field(i).trimmed().toByteArray(), int(i));
    return true;
}

int GtfsTable::column(const char* column) const {
    return m_columns.value(column, -1);
}

int GtfsTable::required(const char* column, QString* error) const {
    const int index = this->column(column);
    if (index < 0)
        *error =
            QStringLiteral("%1 に必須の列 %2 がありません。").arg(m_name, QLatin1String(column));
    return index;
}

QString GtfsTable::error() const {
    return m_reader->error().isEmpty() ? QString()
                                       : QStringLiteral("%1: %2").arg(m_name, m_reader->error());
}
