/*
 * Shows the document's stops as table rows and turns cell edits into calls on the document. No
 * stop is stored here: data() reads the document each time, and setData() only passes the new
 * value on. The views hear of a change through the document's stopsChanged signal, which is tied
 * to follow(), so edits made elsewhere and steps of the undo history reach them the same way.
 * Model columns and data columns are numbered differently, and dataColumnOf() converts between
 * them: model column 2 is data column 41.
 */
#include "StopsModel.h"

#include "RouteDocument.h"
#include "board/core/FareRecord.h"
#include "route/core/RouteCheck.h"

#include <QBrush>
#include <QColor>

namespace {

const QColor problemColor(255, 200, 200);
// A name the sign shows only in part: kept whole, but worth a look.
const QColor noteColor(255, 230, 170);
const QColor usedColumnColor(255, 248, 215);

} // namespace

StopsModel::StopsModel(RouteDocument& document, QObject* parent)
    : RouteTableModel(document, parent) {
    connect(&document, &RouteDocument::stopsChanged, this, &RouteTableModel::follow);
}

// A valid parent is a cell, and cells of a flat table have no children.
int StopsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_document.stopCount();
}

int StopsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : englishColumn + 1;
}

QVariant StopsModel::data(const QModelIndex& index, int role) const {
    // The row is checked against the present count, since an index may be older than the removal
    // of a stop.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const FareRecord& stop = m_document.data().stops[size_t(index.row())];
    const int column = index.column();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (column == nameColumn)
            return stop.StopName;
        if (column == ticketColumn)
            return int(stop.TicketNumber);
        if (column == englishColumn)
            return m_document.data().englishNames.value(index.row());
        return int(stop.fare(dataColumnOf(column)));
    }
    if (column == nameColumn && (role == Qt::ToolTipRole || role == Qt::BackgroundRole)) {
        // A problem goes before a note, so a name with both shows only the problem. Tooltip and
        // background take the same path, which keeps the colour and its reason together.
        const QString why = RouteCheck::stopNameProblem(stop.StopName);
        if (!why.isEmpty())
            return role == Qt::ToolTipRole ? QVariant(why) : QVariant(QBrush(problemColor));
        const QString note = RouteCheck::stopNameNote(stop.StopName);
        if (note.isEmpty())
            return {};
        return role == Qt::ToolTipRole
                   ? QVariant(note + QStringLiteral("。ファイルには名前全体を保存します。"))
                   : QVariant(QBrush(noteColor));
    }
    if (role == Qt::TextAlignmentRole && column != nameColumn && column != englishColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // The bounds come first because dataColumnOf() has a meaning only between the ticket and
    // English columns. A column without a caption is one the options do not use, and it gets
    // neither colour nor tooltip.
    if (column > ticketColumn && column < englishColumn &&
        !m_columns.caption(dataColumnOf(column)).isEmpty()) {
        if (role == Qt::BackgroundRole)
            return QBrush(usedColumnColor);
        if (role == Qt::ToolTipRole)
            return m_columns.valueNote(dataColumnOf(column), stop.fare(dataColumnOf(column)));
    }
    return {};
}

// An empty or blank cell counts as 0. The text is read as a 64-bit number so that 40000 reaches
// valueProblem() whole instead of being cut to 16 bits first. `value` is written in every case,
// but means something only when the returned reason is empty.
QString StopsModel::numberProblem(const QString& text, qlonglong* value) {
    bool ok = false;
    *value = text.trimmed().isEmpty() ? 0 : text.trimmed().toLongLong(&ok);
    if (!ok && !text.trimmed().isEmpty())
        return QStringLiteral("「%1」は数ではありません").arg(text);
    return RouteCheck::valueProblem(*value);
}

bool StopsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    if (index.column() == nameColumn) {
        m_document.setStopName(index.row(), value.toString());
        return true;
    }
    if (index.column() == englishColumn) {
        m_document.setEnglishName(index.row(), value.toString());
        return true;
    }
    qlonglong number = 0;
    // A refused number leaves the document untouched, and the casts to int16_t below depend on
    // this check.
    if (!numberProblem(value.toString(), &number).isEmpty())
        return false;
    if (index.column() == ticketColumn)
        m_document.setTicketNumber(index.row(), int16_t(number));
    else
        m_document.setColumn(index.row(), dataColumnOf(index.column()), int16_t(number));
    return true;
}

QVariant StopsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role == Qt::DisplayRole) {
        if (section == nameColumn)
            return QStringLiteral("停留所名");
        if (section == ticketColumn)
            return QStringLiteral("整理券番号");
        // Has to be answered before dataColumnOf() is used: the English column lies just past the
        // data columns and would come out as one more of them. The tooltips below keep the same
        // order.
        if (section == englishColumn)
            return QStringLiteral("英語名");
        const QString use = m_columns.caption(dataColumnOf(section));
        const QString number = QStringLiteral("%1列").arg(dataColumnOf(section));
        // A used column has its number on the first line and its use on the second; an unused one
        // has the number alone, such as 41列.
        return use.isEmpty() ? number : number + u'\n' + use;
    }
    if (role == Qt::ToolTipRole && section == englishColumn)
        return QStringLiteral("英語の放送・表示に使う停留所名（<系統>en.csv に保存）");
    if (role == Qt::ToolTipRole && section > ticketColumn)
        return m_columns.description(dataColumnOf(section));
    if (role == Qt::ToolTipRole && section == ticketColumn)
        return QStringLiteral("この停留所で発行する整理券の番号");
    return {};
}
