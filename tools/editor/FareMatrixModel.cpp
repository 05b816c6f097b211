/*
 * Shows the open route's fares as an editable grid, reading each value from the RouteDocument and
 * writing edits back to it, so no fares are kept here. Rows count stops from 0, while the cell
 * handed to the document is the column plus one. The document also tells which fares were typed by
 * hand or are missing from the feed, and the font, background and tooltips follow its answers.
 */
#include "FareMatrixModel.h"

#include "RouteDocument.h"
#include "StopsModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>

FareMatrixModel::FareMatrixModel(RouteDocument& document, QObject* parent)
    : RouteTableModel(document, parent) {
    // Rows and their headings come from the stops, so a change there has to reach this model too.
    connect(&document, &RouteDocument::stopsChanged, this, &RouteTableModel::follow);
}

int FareMatrixModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_document.stopCount();
}

int FareMatrixModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FareMaker::fareCells;
}

QVariant FareMatrixModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int cell = index.column() + 1;
    const FareRecord& stop = m_document.data().stops[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return int(stop.fare(cell));
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        // isHandFare takes the row from 0, while isMissingFare below takes the stop number from 1.
        if (m_document.isHandFare(index.row(), cell)) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::BackgroundRole:
        // Red needs both a missing fare and a 0 in the cell: a non-zero fare clears the colour,
        // while the tooltip asks isMissingFare alone.
        return m_document.isMissingFare(index.row() + 1, cell) && stop.fare(cell) == 0
                   ? QVariant(QBrush(QColor(255, 200, 200)))
                   : QVariant();
    // On row 2, stop 3, cells 1 to 3 keep the normal colour and cell 4 onwards is grey.
    case Qt::ForegroundRole:
        // Ticket k is first issued at stop k: before it, the cell is unused.
        return cell > index.row() + 1 ? QVariant(QBrush(QColor(160, 160, 160))) : QVariant();
    case Qt::ToolTipRole:
        return QStringLiteral("停留所 %1、整理券 %2 の運賃%3")
                   .arg(index.row() + 1)
                   .arg(cell)
                   .arg(m_document.isHandFare(index.row(), cell) ? QStringLiteral("（手入力）")
                                                                 : QString()) +
               (m_document.isMissingFare(index.row() + 1, cell)
                    ? QStringLiteral("。GTFS-JP にこの区域の組の運賃がありません")
                    : QString());
    default:
        return {};
    }
}

bool FareMatrixModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    qlonglong number = 0;
    // A non-empty answer refuses the text, and the document keeps its old fare.
    if (!StopsModel::numberProblem(value.toString(), &number).isEmpty())
        return false;
    m_document.setColumn(index.row(), index.column() + 1, int16_t(number));
    return true;
}

QVariant FareMatrixModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // A fare column the options also read is told in its tooltip only: the
    // fare it holds is still the fare.
    if (role == Qt::ToolTipRole && orientation == Qt::Horizontal) {
        const int column = section + 1;
        return m_columns.caption(column).isEmpty() ? QVariant() : m_columns.description(column);
    }
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return QStringLiteral("券%1").arg(section + 1);
    // The name is filled in last, so a % in it is not read as a placeholder.
    if (section < rowCount())
        return QStringLiteral("%1 %2")
            .arg(section + 1)
            .arg(m_document.data().stops[size_t(section)].StopName);
    return {};
}
