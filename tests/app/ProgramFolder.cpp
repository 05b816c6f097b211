#include "ProgramFolder.h"

#include <QDir>
#include <QFile>

namespace {

void copyFile(const QString& from, const QString& to) {
    QFile::remove(to);
    if (!QFile::copy(from, to))
        qFatal("cannot copy %s", qPrintable(from));
}

} // namespace

ProgramFolder::ProgramFolder() {
    const QDir samples(QStringLiteral(FAREBOARD_SAMPLES_DIR));
    for (const QString& name : {QStringLiteral("12.hy3"), QStringLiteral("12tp.csv")})
        copyFile(samples.filePath(name), m_dir.filePath(name));
    QDir(m_dir.path()).mkdir(QStringLiteral("sounds"));
    const QDir sounds(samples.filePath(QStringLiteral("sounds")));
    for (const QString& name : sounds.entryList(QDir::Files))
        copyFile(sounds.filePath(name), sound(name));
}

QString ProgramFolder::sound(const QString& name) const {
    return m_dir.filePath(QStringLiteral("sounds/") + name);
}
