/*
 * Lays out a temporary folder with copies of the sample route and sounds, so that a test can run
 * the program on them and write beside them while the samples stay as they are.
 */
#include "ProgramFolder.h"

#include <QDir>
#include <QFile>

namespace {

void copyFile(const QString& from, const QString& to) {
    // QFile::copy does not overwrite, so a file already at the target has to go first.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        qFatal("cannot copy %s", qPrintable(from));
}

} // namespace

ProgramFolder::ProgramFolder() {
    const QDir samples(QStringLiteral(FAREBOARD_SAMPLES_DIR));
    for (const QString& name : {QStringLiteral("12.hy3"), QStringLiteral("12tp.csv")})
        copyFile(samples.filePath(name), m_dir.filePath(name));
    // Routes 1 to 9 are route 12 again, so that a route typed at random is
    // often one there is data for.
    for (int route = 1; route <= 9; ++route) {
        copyFile(samples.filePath(QStringLiteral("12.hy3")),
                 m_dir.filePath(QStringLiteral("%1.hy3").arg(route)));
        copyFile(samples.filePath(QStringLiteral("12tp.csv")),
                 m_dir.filePath(QStringLiteral("%1tp.csv").arg(route)));
    }
    // This must come before the loop below, as QFile::copy makes no folders.
    QDir(m_dir.path()).mkdir(QStringLiteral("sounds"));
    const QDir sounds(samples.filePath(QStringLiteral("sounds")));
    for (const QString& name : sounds.entryList(QDir::Files))
        copyFile(sounds.filePath(name), sound(name));
}

QString ProgramFolder::sound(const QString& name) const {
    return m_dir.filePath(QStringLiteral("sounds/") + name);
}
