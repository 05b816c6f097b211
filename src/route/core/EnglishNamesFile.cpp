/*
 * Loads a route's English stop names by finding the file, reading it under a size cap and parsing
 * it, with an empty list as the result of each failure on the way.
 */
#include "route/core/EnglishNamesFile.h"

#include "platform/core/OutsideFile.h"
#include "route/core/EnglishNames.h"

#include <cstdio>

namespace EnglishNamesFile {

QStringList read(const QString& folder, const QString& routeBase) {
    const QString path = EnglishNames::find(folder, routeBase);
    if (path.isEmpty())
        return {};
    QByteArray bytes;
    const OutsideFile::Outcome outcome = OutsideFile::read(path, EnglishNames::maxFileBytes, bytes);
    QString error;
    std::optional<QStringList> names;
    if (outcome.ok())
        names = EnglishNames::parse(bytes, &error);
    else
        error = QStringLiteral("読めないか、大きすぎます。");
    // A failed read and a failed parse both leave the names unset, so one message serves for both.
    if (!names) {
        std::fprintf(stderr, "fareboard: 英語の停留所名 %s を使いません: %s\n",
                     path.toUtf8().constData(), error.toUtf8().constData());
        return {};
    }
    return *names;
}

} // namespace EnglishNamesFile
