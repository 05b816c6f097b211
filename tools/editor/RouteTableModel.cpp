/*
 * Turns a document change into model signals: a reset, which makes views drop their current cell,
 * when the number of rows changed, otherwise a repaint of cells and headers.
 */
#include "RouteTableModel.h"

void RouteTableModel::follow(bool rowsChanged) {
    if (rowsChanged) {
        beginResetModel();
        endResetModel();
    } else if (rowCount() > 0 && columnCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }
}

void RouteTableModel::setOptionColumns(const OptionColumns& columns) {
    m_columns = columns;
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    follow(false);
}
