#pragma once

#include "route/core/CsvReader.h"

#include <QHash>
#include <QIODevice>
#include <QString>
#include <memory>

class GtfsFeed;

// One file of a feed read row by row: its header names the columns, which
// may come in any order, among others the program does not use.
class GtfsTable {
public:
    // Opens member `name` and reads its header. False with a Japanese
    // reason naming the file; a missing file says so only when `required`
    // (otherwise `missing()` tells).
    bool open(const GtfsFeed& feed, const QString& name, bool required, QString* error);
    bool missing() const { return m_missing; }

    // The index of `column`, -1 when the file has none.
    int column(const char* column) const;
    // The index of a column the file must have; -1 and the reason naming
    // the file and the column when it has none.
    int required(const char* column, QString* error) const;

    bool next() { return m_reader->next(); }
    // The current row's field in `column` (an index from column()); empty
    // for -1 and for a short row.
    QByteArrayView field(int column) const {
        return column < 0 ? QByteArrayView() : m_reader->field(column);
    }
    QString text(int column) const { return QString::fromUtf8(field(column)).trimmed(); }
    int line() const { return m_reader->line(); }
    // Why reading stopped early, naming the file; empty at a clean end.
    QString error() const;
    const QString& name() const { return m_name; }

private:
    QString m_name;
    bool m_missing = false;
    std::unique_ptr<QIODevice> m_device;
    std::unique_ptr<CsvReader> m_reader;
    QHash<QByteArray, int> m_columns;
};
