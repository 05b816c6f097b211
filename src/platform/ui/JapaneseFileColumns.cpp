/*
 * Rewrites the display text of the size, type and date cells in Qt's own file chooser and passes
 * everything else through. applyTo() puts this proxy over the chooser's file system model, then
 * resizes the columns to fit the Japanese texts.
 */
#include "platform/ui/JapaneseFileColumns.h"

#include "platform/core/JapaneseLocale.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

JapaneseFileColumns::JapaneseFileColumns(QObject* parent) : QIdentityProxyModel(parent) {}

void JapaneseFileColumns::applyTo(QFileDialog& dialog) {
    // The proxy and the "treeView" looked up below belong to the dialog Qt draws itself, so this
    // option comes first.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setProxyModel(new JapaneseFileColumns(&dialog));
    // Qt sizes the columns for English texts ("mp3Folder", "10/29/81
    // 02:02PM") or as a chooser was last left; the Japanese ones are wider
    // and were cut short. The name column gives up what the others take
    // beyond Qt's first widths, so that all four still fit the dialog.
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!details)
        return;
    const QFontMetrics metrics(dialog.font());
    const int padding = 3 * metrics.averageCharWidth();
    const auto width = [&metrics](const QString& text) { return metrics.horizontalAdvance(text); };
    const int type =
        qMax(width(QStringLiteral("mp3Folder")), width(QStringLiteral("WAV オーディオ")) + padding);
    const int modified =
        qMax(width(QStringLiteral("10/29/81 02:02PM")),
             width(JapaneseLocale::locale().toString(QDateTime(QDate(2000, 12, 31), QTime(23, 59)),
                                                     QLocale::ShortFormat)) +
                 padding);
    // The width both columns need beyond Qt's own: 20 pixels more for the type and 30 for the date
    // take 50 from the name. It is never negative, as both maxima start from Qt's widths.
    const int taken = type - width(QStringLiteral("mp3Folder")) + modified -
                      width(QStringLiteral("10/29/81 02:02PM"));
    QHeaderView* header = details->header();
    header->resizeSection(Name, width(QString(26, QLatin1Char('w'))) - taken);
    header->resizeSection(Type, type);
    header->resizeSection(Modified, modified);
}

QVariant JapaneseFileColumns::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    // The file system model only understands its own indexes, so the proxy's index is mapped
    // before any question about the file.
    const QModelIndex source = mapToSource(index);
    const QLocale japanese = JapaneseLocale::locale();
    switch (index.column()) {
    case Size:
        // A folder keeps whatever the source model shows for its size.
        if (files->isDir(source))
            break;
        return japanese.formattedDataSize(files->size(source));
    case Type:
        if (files->isDir(source))
            return QStringLiteral("フォルダー");
        break;
    case Modified:
        return japanese.toString(files->lastModified(source), QLocale::ShortFormat);
    default:
        break;
    }
    return QIdentityProxyModel::data(index, role);
}
