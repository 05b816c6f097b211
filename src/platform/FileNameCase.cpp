/*
 * Finds a file by its exact path and, failing that, by comparing the folder's entries without
 * regard to case.
 */
#include "platform/FileNameCase.h"

#include <QDir>
#include <QFileInfo>

namespace FileNameCase {

QString folderPrefix(const QString& folder) {
    QString base = folder;
    base.replace(u'\\', u'/');
    if (!base.isEmpty() && !base.endsWith(u'/'))
        base += u'/';
    return base;
}

QString find(const QString& folder, const QString& name) {
    const QString base = folderPrefix(folder);
    const QFileInfo exact(base + name);
    if (exact.isFile())
        return exact.filePath();
    const QDir dir(base.isEmpty() ? QStringLiteral(".") : base);
    // Sorted by name, so that when several entries differ only in case the same one is chosen each
    // time. Hidden files take part as well.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return base + entry;
    }
    return {};
}

} // namespace FileNameCase
