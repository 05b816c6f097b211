/*
 * Presents the document's announcements as an editable table with a derived column for the kana
 * reading. The model keeps no announcements of its own: data reads them from the document, setData
 * hands a whole changed item back, and the document's announcementsChanged signal runs follow in
 * the base class. Only the readings are kept here, in a cache by text that readingOf fills on
 * demand and refreshReadings empties.
 */
#include "AnnouncementsModel.h"

#include "RouteDocument.h"
#include "StopsModel.h"
#include "sound/core/BroadcastFile.h"

#include <QBrush>
#include <QColor>

AnnouncementsModel::AnnouncementsModel(RouteDocument& document,
                                       std::function<QString(const QString&)> reading,
                                       QObject* parent)
    : RouteTableModel(document, parent), m_reading(std::move(reading)) {
    connect(&document, &RouteDocument::announcementsChanged, this, &RouteTableModel::follow);
}

// The cache is cleared before the signal, since views answer dataChanged by asking data again,
// which fills it anew. Without rows there is no valid index to name, so nothing is sent.
void AnnouncementsModel::refreshReadings() {
    m_readings.clear();
    if (rowCount() > 0)
        emit dataChanged(index(0, ReadingColumn), index(rowCount() - 1, ReadingColumn));
}

// Const because data calls it; the cache is mutable for that reason. Equal texts share one entry,
// and an empty result is kept too, so a text is converted once until the next refreshReadings.
QString AnnouncementsModel::readingOf(const QString& text) const {
    const auto found = m_readings.constFind(text);
    if (found != m_readings.constEnd())
        return *found;
    const QString reading = m_reading ? m_reading(text) : QString();
    m_readings.insert(text, reading);
    return reading;
}

int AnnouncementsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_document.announcementCount();
}

int AnnouncementsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AnnouncementsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const BroadcastItem& item = m_document.data().announcements[index.row()];
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case TextColumn:
            return item.AnnounceText;
        case AdvanceColumn:
            return int(item.AdvanceFlag);
        case SoundColumn:
            return int(item.SoundFlag);
        case ReadingColumn:
            return readingOf(item.AnnounceText);
        case EnglishColumn:
            return item.EnglishText;
        default:
            return {};
        }
    }
    const bool english = index.column() == EnglishColumn;
    if ((index.column() == TextColumn || english) &&
        (role == Qt::ToolTipRole || role == Qt::BackgroundRole)) {
        // Filled by the call that judges the column itself. For English the line is tried with the
        // third argument true, then without it: if both fail, the fault lies in the announcement
        // text and only the text cell turns pink; if only the first fails, the English cell does.
        QString why;
        // The English column is marked only for a fault of its own.
        const bool writable = english ? BroadcastFile::encodeLine(item, &why, true) ||
                                            !BroadcastFile::encodeLine(item, nullptr)
                                      : bool(BroadcastFile::encodeLine(item, &why));
        if (writable)
            return {};
        return role == Qt::ToolTipRole ? QVariant(why) : QVariant(QBrush(QColor(255, 200, 200)));
    }
    return {};
}

bool AnnouncementsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.column() == ReadingColumn)
        return false;
    // A copy is changed and handed back whole, so the other fields of the row stay as they were.
    BroadcastItem item = m_document.data().announcements[index.row()];
    if (index.column() == TextColumn) {
        item.AnnounceText = value.toString();
    } else if (index.column() == EnglishColumn) {
        item.EnglishText = value.toString();
    } else {
        qlonglong number = 0;
        // Text that does not pass as a number is refused before the document is touched, so the
        // cell keeps its value.
        if (!StopsModel::numberProblem(value.toString(), &number).isEmpty())
            return false;
        (index.column() == AdvanceColumn ? item.AdvanceFlag : item.SoundFlag) = qint16(number);
    }
    m_document.setAnnouncement(index.row(), item);
    return true;
}

QVariant AnnouncementsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role == Qt::DisplayRole) {
        switch (section) {
        case TextColumn:
            return QStringLiteral("放送文");
        case AdvanceColumn:
            return QStringLiteral("送り");
        case SoundColumn:
            return QStringLiteral("音");
        case ReadingColumn:
            return QStringLiteral("読み");
        case EnglishColumn:
            return QStringLiteral("英語");
        default:
            return {};
        }
    }
    if (role == Qt::ToolTipRole) {
        switch (section) {
        case AdvanceColumn:
            return QStringLiteral("1: この放送で表示も進む（「送り」で次へ、「戻し」で前へ）");
        case SoundColumn:
            return QStringLiteral("1～3: 放送の前に鳴らすサウンド。それ以外: 鳴らさない");
        case ReadingColumn:
            return QStringLiteral("音声が読むかな（読み辞書と形態素解析による）");
        case EnglishColumn:
            return QStringLiteral(
                "英語の案内で、停留所の英語の案内のあとに読む英語の文（なくてもよい）");
        default:
            return {};
        }
    }
    return {};
}

Qt::ItemFlags AnnouncementsModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags editable = RouteTableModel::flags(index);
    // Takes just the edit flag away from what the base class allows; setData refuses the column as
    // well.
    return index.column() == ReadingColumn ? editable & ~Qt::ItemIsEditable : editable;
}
