#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// A block of cells as spreadsheets put it on the clipboard: one row a line,
// cells separated by tabs; a cell that holds a tab, a line break or a quote
// is written in double quotes with its quotes doubled.
namespace TabBlock {

using Rows = QVector<QStringList>;

// The rows of clipboard text; a last line ending adds no empty row, CR LF
// and LF both end a line.
Rows parse(const QString& text);

// The clipboard text of `rows`, each row ended by a line feed.
QString write(const Rows& rows);

} // namespace TabBlock
