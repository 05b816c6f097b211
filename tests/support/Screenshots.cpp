/*
 * Prefers the folder named in the environment over the build's default and tries to create it
 * before returning any path.
 */
#include "support/Screenshots.h"

#include <QDir>

QString Screenshots::folder() {
    const QString chosen = qEnvironmentVariable("FAREBOARD_SCREENSHOT_DIR");
    const QString dir = chosen.isEmpty() ? QStringLiteral(FAREBOARD_BUILD_SCREENSHOT_DIR) : chosen;
    QDir().mkpath(dir);
    return dir;
}

QString Screenshots::path(const QString& fileName) {
    return QDir(folder()).filePath(fileName);
}
