/*
 * Finds data files whose names may differ in letter case from the name asked for. find tries the
 * exact path first and lists folders only when that fails, going down one name at a time.
 */
#include "platform/core/FolderFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace FolderFile {

namespace {

// The entry of `dir` named `name` without regard to case; empty when none.
QString entryIgnoringCase(const QString& dir, const QString& name, QDir::Filters kind) {
    const QDir folder(dir.isEmpty() ? QStringLiteral(".") : dir);
    // Sorted, so that of several names differing only in case the same one is chosen each time.
    const QStringList entries = folder.entryList(kind | QDir::Hidden, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

QString folderPrefix(const QString& folder) {
    QString base = folder;
    base.replace(u'\\', u'/');
    // An empty folder stays empty, since a lone "/" would turn a relative path into one from the
    // root.
    if (!base.isEmpty() && !base.endsWith(u'/'))
        base += u'/';
    return base;
}

QString find(const QString& folder, const QString& relativeName) {
    QString path = folderPrefix(folder);
    if (QFileInfo(path + relativeName).isFile())
        return path + relativeName;
    const QStringList names = relativeName.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const bool last = i + 1 == names.size();
        // Every name but the last must be a folder. The first match is final: if "DATA" and "data"
        // both exist, only one of them is searched.
        const QString entry = entryIgnoringCase(path, names[i], last ? QDir::Files : QDir::Dirs);
        if (entry.isEmpty())
            return {};
        path += entry;
        if (!last)
            path += u'/';
    }
    return names.isEmpty() ? QString() : path;
}

} // namespace FolderFile
