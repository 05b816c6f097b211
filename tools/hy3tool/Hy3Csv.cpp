/*
 * Converts a route's stops between CSV text and FareRecords: name, ticket number, then the
 * numbered data columns. parse() takes the text line by line, splits each line into fields, holds
 * the first to the expected headings and turns each later line that is not blank into a record.
 * The first fault ends the reading with a message that gives the line, and no records are
 * returned. write() goes the other way and leaves out the high columns that no stop uses.
 */
#include "Hy3Csv.h"

#include "board/core/FareTable.h"
#include "platform/core/Cp932.h"

#include <QStringList>
#include <algorithm>

namespace {

constexpr int fixedColumns = 2; // name, ticket

// Splits one CSV line into fields; a quoted field may hold commas and doubled
// quotes. Returns false for an unterminated quote.
bool splitLine(const QString& line, QStringList& fields) {
    fields.clear();
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // A doubled quote stands for one quote, and the extra step skips its second half. The
            // line "a,""b""",5 gives the two fields a,"b" and 5.
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields.append(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field has no comma after it, so it is added here. Even an empty line thus gives one
    // field, which is why readRecord() can use fields[0] without a check.
    fields.append(field);
    return !quoted;
}

QString columnName(int column) {
    if (column == 1)
        return QStringLiteral("name");
    if (column == 2)
        return QStringLiteral("ticket");
    // The third column is headed 1 and the 42nd is headed 40.
    return QString::number(column - fixedColumns);
}

QString where(int line, int column) {
    return QStringLiteral("%1 行目 %2 列目（%3）").arg(line).arg(column).arg(columnName(column));
}

// An empty cell reads as 0. The number is read as an int and then checked, because 40000 put
// straight into 16 bits would turn into -25536. `value` keeps what it had when the cell is
// refused.
bool readInt16(const QString& cell, int16_t& value) {
    const QString text = cell.trimmed();
    if (text.isEmpty()) {
        value = 0;
        return true;
    }
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < -32768 || number > 32767)
        return false;
    value = static_cast<int16_t>(number);
    return true;
}

bool checkHeader(const QStringList& header, QString* error) {
    for (int column = 1; column <= header.size(); ++column) {
        // Checked before the heading is compared, so a surplus column is reported as one too many
        // whatever its heading says.
        if (column > FareTable::lastColumn) {
            *error = QStringLiteral("1 行目: 列が %1 より多いです").arg(FareTable::lastColumn);
            return false;
        }
        if (header[column - 1].trimmed() != columnName(column)) {
            *error = QStringLiteral("1 行目 %1 列目: 見出しは「%2」のはずが「%3」です")
                         .arg(column)
                         .arg(columnName(column), header[column - 1].trimmed());
            return false;
        }
    }
    // Reached with a header of "name" alone, which passes the loop. A header may stop anywhere
    // after the ticket column.
    if (header.size() < fixedColumns) {
        *error = QStringLiteral("1 行目: 見出しは「name,ticket」で始めます");
        return false;
    }
    return true;
}

bool readRecord(const QStringList& fields, int line, FareRecord& record, QString* error) {
    if (fields.size() > FareTable::lastColumn) {
        *error =
            QStringLiteral("%1 行目: 列が %2 より多いです").arg(line).arg(FareTable::lastColumn);
        return false;
    }
    QString why;
    // Encoded only to learn whether CP932 can hold the name, with `why` giving the reason if not;
    // the record keeps the text itself.
    if (!Cp932::encode(fields[0], &why)) {
        *error = where(line, 1) + QStringLiteral(": ") + why;
        return false;
    }
    record.StopName = fields[0];
    // Columns are counted from 1 as in the messages, so the field is at column - 1, and column 3
    // fills fare(1). A short line leaves the columns it lacks as the new record had them.
    for (int column = 2; column <= fields.size(); ++column) {
        int16_t value = 0;
        if (!readInt16(fields[column - 1], value)) {
            *error = where(line, column) +
                     QStringLiteral(": 「%1」は 16 ビットの整数（-32768～32767）ではありません")
                         .arg(fields[column - 1]);
            return false;
        }
        if (column == 2)
            record.TicketNumber = value;
        else
            record.fare(column - fixedColumns) = value;
    }
    return true;
}

QString quoted(const QString& name) {
    if (!name.contains(u',') && !name.contains(u'"') && !name.contains(u'\n'))
        return name;
    QString copy = name;
    copy.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + copy + QLatin1Char('"');
}

} // namespace

namespace Hy3Csv {

std::optional<std::vector<FareRecord>> parse(const QString& text, QString* error) {
    QString local;
    // The helpers write their reason without a null check, so a caller who wants none gets a local
    // string behind the pointer.
    QString* why = error ? error : &local;
    QStringList lines = text.split(u'\n');
    // A closing line break leaves an empty piece after the split. Empty text is one such piece
    // too, so removing it leads to the missing header message below.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty()) {
        *why = QStringLiteral("1 行目: 見出し「name,ticket,1,2,...」がありません");
        return std::nullopt;
    }
    std::vector<FareRecord> records;
    QStringList fields;
    for (int index = 0; index < lines.size(); ++index) {
        const int line = index + 1;
        QString row = lines[index];
        if (row.endsWith(u'\r'))
            row.chop(1);
        // A byte order mark is not white space to trimmed(), and left in place it would make the
        // first heading differ from "name".
        if (index == 0 && row.startsWith(QChar(0xFEFF)))
            row.remove(0, 1);
        if (!splitLine(row, fields)) {
            *why = QStringLiteral("%1 行目: 「\"」が閉じていません").arg(line);
            return std::nullopt;
        }
        if (index == 0) {
            if (!checkHeader(fields, why))
                return std::nullopt;
            continue;
        }
        // Blank lines make no stop but still count in the line numbers of the messages. A line of
        // commas alone is not blank and gives a stop with an empty name.
        if (row.trimmed().isEmpty())
            continue;
        // Tested after the blank line check, so blank lines may follow a full table.
        if (records.size() == size_t(FareTable::rowCount)) {
            *why = QStringLiteral("%1 行目: 停留所が %2 より多いです")
                       .arg(line)
                       .arg(FareTable::rowCount);
            return std::nullopt;
        }
        FareRecord record;
        if (!readRecord(fields, line, record, why))
            return std::nullopt;
        records.push_back(std::move(record));
    }
    return records;
}

QString write(const std::vector<FareRecord>& records) {
    // Show at least the 40 fare columns, and every column any stop uses.
    int width = 40;
    for (const FareRecord& record : records) {
        // Only columns beyond the present width are looked at, so the width can grow but not
        // shrink. If one stop uses column 57 the width becomes 57, and the next stop is searched
        // from the last column down to 58.
        for (int k = FareRecord::columnCount; k > width; --k) {
            if (record.fare(k) != 0) {
                width = k;
                break;
            }
        }
    }
    QString out = QStringLiteral("name,ticket");
    for (int k = 1; k <= width; ++k)
        out += u',' + QString::number(k);
    out += u'\n';
    for (const FareRecord& record : records) {
        out += quoted(record.StopName) + u',' + QString::number(record.TicketNumber);
        // Each stop is written to the common width, zeros included, so the rows line up with the
        // header.
        for (int k = 1; k <= width; ++k)
            out += u',' + QString::number(record.fare(k));
        out += u'\n';
    }
    return out;
}

} // namespace Hy3Csv
