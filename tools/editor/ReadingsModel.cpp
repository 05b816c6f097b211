/*
 * Presents the readings of the document as an editable table of two columns. No entries are kept
 * here: data() reads them from the document's state, and setData() hands a changed entry to
 * setReading(), which makes it an undo step. The document's readingsChanged signal then brings the
 * table up to date, for undo and redo as well.
 */
#include "ReadingsModel.h"

#include "RouteDocument.h"

#include <QBrush>
#include <QColor>
#include <QRegularExpression>

ReadingsModel::ReadingsModel(RouteDocument& document, QObject* parent)
    : RouteTableModel(document, parent) {
    connect(&document, &RouteDocument::readingsChanged, this, &RouteTableModel::follow);
}

int ReadingsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_document.readingCount();
}

int ReadingsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ReadingsModel::data(const QModelIndex& index, int role) const {
    // An index kept from before an entry was removed can point past the end, so the row is checked
    // before the list is read.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ReadingDictionary::Entry& entry = m_document.state().readings[index.row()];
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return index.column() == WrittenColumn ? entry.written : entry.reading;
    if (role == Qt::ToolTipRole || role == Qt::BackgroundRole) {
        // The tooltip and the colour come from the same check, so a cell is red exactly when it
        // has a reason to show. Both cells of a faulty entry are marked.
        const QString why = ReadingDictionary::entryProblem(entry);
        if (why.isEmpty())
            return {};
        return role == Qt::ToolTipRole ? QVariant(why) : QVariant(QBrush(QColor(255, 200, 200)));
    }
    return {};
}

bool ReadingsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // A copy, because the change has to go through the document to be undoable. The field that is
    // not edited goes back as it was.
    ReadingDictionary::Entry entry = m_document.state().readings[index.row()];
    // An entry is one line of readings.csv: lines pasted into a cell are
    // joined, as Japanese is written without spaces.
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    (index.column() == WrittenColumn ? entry.written : entry.reading) =
        value.toString().remove(lineBreaks).trimmed();
    // Text that equals the old entry after the clean-up adds no undo step, yet the edit still
    // counts as accepted.
    m_document.setReading(index.row(), entry);
    return true;
}

QVariant ReadingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role == Qt::DisplayRole)
        return section == WrittenColumn ? QStringLiteral("表記") : QStringLiteral("読み");
    if (role == Qt::ToolTipRole && section == ReadingColumn)
        return QStringLiteral("ひらがなかカタカナで");
    return {};
}
