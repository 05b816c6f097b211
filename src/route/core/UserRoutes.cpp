/*
 * Finds the user's routes folder and fills it from the samples on first use. prepareOrHome takes
 * the place from folder and the source from shippedSamples and hands both to prepare, which copies
 * into a neighbouring ".new" folder and renames it when complete. If that fails, the reason is
 * printed and the home folder is used instead.
 */
#include "route/core/UserRoutes.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>

namespace {

// What is copied of the samples: the board's settings profile belongs to
// the board, and the build file to the source tree.
bool isSampleFile(const QString& name) {
    return name != u"demo.in4" && name != u"CMakeLists.txt";
}

bool copyTree(const QString& from, const QString& to, QString* error) {
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        if (!isSampleFile(it.fileName()))
            continue;
        // The path below `from` is kept: sounds/a.wav in the samples becomes sounds/a.wav under
        // `to`.
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        // The iterator lists files only, so each file's folder has to be made before the copy. The
        // first failure ends the whole copy.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source, target)) {
            *error = QStringLiteral("サンプル %1 を %2 にコピーできません。")
                         .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target));
            return false;
        }
    }
    return true;
}

} // namespace

namespace UserRoutes {

QString folder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("fareboard/routes"));
}

QString shippedSamples(const QString& builtFrom) {
    const QString installed =
        QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                            .filePath(QStringLiteral("../share/fareboard/samples")));
    return QFileInfo(installed).isDir() ? installed : builtFrom;
}

QString prepareOrHome(const char* program, const QString& builtFrom) {
    const QString routes = folder();
    QString error;
    if (prepare(routes, shippedSamples(builtFrom), &error))
        return routes;
    std::fprintf(stderr, "%s: %s\n", program, error.toUtf8().constData());
    return QDir::homePath();
}

bool prepare(const QString& folder, const QString& samples, QString* error) {
    QString local;
    // `error` may be null, but copyTree writes its reason without checking, so it is always given
    // a real string.
    QString* why = error ? error : &local;
    if (QFileInfo(folder).isDir())
        return true;
    // Filled aside and moved in whole, so that a copy cut short is never
    // taken for the user's folder at the next start.
    const QString filling = folder + QStringLiteral(".new");
    // QFile::copy does not overwrite, so files left by an interrupted run would make this one
    // fail.
    QDir(filling).removeRecursively();
    if (!QDir().mkpath(filling)) {
        *why = QStringLiteral("フォルダー %1 を作れません。").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // Without a samples folder the copy is skipped and the user gets an empty routes folder.
    if (!samples.isEmpty() && QFileInfo(samples).isDir() && !copyTree(samples, filling, why)) {
        QDir(filling).removeRecursively();
        return false;
    }
    if (!QDir().rename(filling, folder)) {
        QDir(filling).removeRecursively();
        *why = QStringLiteral("フォルダー %1 を作れません。").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    return true;
}

} // namespace UserRoutes
