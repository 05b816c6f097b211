/*
 * Turns clipboard text into rows of cells and back. parse walks the text once, with one flag for
 * being inside quotes and one for the cell having begun, and closes cells and rows at tabs and
 * line feeds. write joins the cells again and quotes those that parse would otherwise split or
 * alter.
 */
#include "route/core/TabBlock.h"

namespace TabBlock {

Rows parse(const QString& text) {
    Rows rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    bool cellStarted = false;
    const auto endCell = [&] {
        row.append(cell);
        cell.clear();
        cellStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"' && !cellStarted) {
            quoted = true;
            // An opening quote alone starts the cell, so a lone "" at the end of the text still
            // counts as an empty cell.
            cellStarted = true;
        } else if (c == u'\t') {
            endCell();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            continue;
        } else if (c == u'\n') {
            endCell();
            rows.append(row);
            row.clear();
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    // Keeps a last line that has no line feed; after a final line feed nothing is pending, so no
    // empty row is added.
    if (cellStarted || !cell.isEmpty() || !row.isEmpty()) {
        endCell();
        rows.append(row);
    }
    return rows;
}

namespace {

QString quoted(const QString& cell) {
    // A quote further inside, as in 5"x, can stay bare: parse gives it a meaning only at the start
    // of a cell.
    if (!cell.contains(u'\t') && !cell.contains(u'\n') && !cell.contains(u'\r') &&
        !cell.startsWith(u'"'))
        return cell;
    QString out = cell;
    out.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

} // namespace

QString write(const Rows& rows) {
    QString out;
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                out += u'\t';
            out += quoted(row[i]);
        }
        out += u'\n';
    }
    return out;
}

} // namespace TabBlock
