/*
 * Turns the CSV text of a route's English stop names into a list by stop position and back, and
 * works out which file in a folder holds it. Reading leans on CsvReader for quotes and line ends,
 * while writing does its own quoting, so the two must agree on the format. File contents pass in
 * and out as bytes; reading and saving them is left to the callers.
 */
#include "route/core/EnglishNames.h"

#include "platform/core/FolderFile.h"
#include "route/core/CsvReader.h"
#include "route/core/RouteCheck.h"

#include <QBuffer>

namespace EnglishNames {

namespace {

const QString suffix = QStringLiteral("en.csv");

QByteArray quoted(const QString& name) {
    QByteArray bytes = name.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') &&
        !bytes.contains('\r'))
        return bytes;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too.
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

} // namespace

QString find(const QString& folder, const QString& routeBase) {
    return FolderFile::find(folder, routeBase + suffix);
}

QString filePath(const QString& folder, const QString& routeBase) {
    const QString found = find(folder, routeBase);
    return found.isEmpty() ? FolderFile::folderPrefix(folder) + routeBase + suffix : found;
}

std::optional<QStringList> parse(const QByteArray& bytes, QString* error) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(&buffer);
    QStringList names;
    while (reader.next()) {
        const auto lineError = [&](const QString& what) {
            *error = QStringLiteral("英語名の %1 行目: %2").arg(reader.line()).arg(what);
            return std::nullopt;
        };
        if (reader.fieldCount() != 2)
            return lineError(QStringLiteral("「位置,英語名」の二つの項目になっていません。"));
        bool isNumber = false;
        const int position = reader.text(0).trimmed().toInt(&isNumber);
        if (!isNumber || position < 1 || position > RouteCheck::maxStops)
            return lineError(
                QStringLiteral("位置は 1 から %1 までの整数です。").arg(RouteCheck::maxStops));
        // A null entry marks a position not given yet. If position 3 comes first, the list grows
        // to three with 1 and 2 null, so a later line for 2 is still accepted.
        if (position <= names.size() && !names[position - 1].isNull())
            return lineError(QStringLiteral("位置 %1 は前の行にもあります。").arg(position));
        while (names.size() < position)
            names.append(QString());
        // Non-null even when empty, so that a repeated position is seen.
        names[position - 1] = reader.text(1).isNull() ? QStringLiteral("") : reader.text(1);
    }
    // next() returns false both at the end and on a failure, so a file cut short would pass for a
    // whole one without this check.
    if (!reader.error().isEmpty()) {
        *error = QStringLiteral("英語名: %1").arg(reader.error());
        return std::nullopt;
    }
    // Positions the file skips read as no name, like empty ones.
    for (QString& name : names)
        if (name.isNull())
            name = QStringLiteral("");
    return names;
}

QByteArray encode(const QStringList& names) {
    QByteArray bytes;
    // The names A, empty, C give lines for 1 and 3, and parse() puts the gap back.
    for (qsizetype i = 0; i < names.size(); ++i)
        if (!names[i].isEmpty())
            bytes += QByteArray::number(i + 1) + ',' + quoted(names[i]) + "\r\n";
    return bytes;
}

bool anyName(const QStringList& names) {
    for (const QString& name : names)
        if (!name.isEmpty())
            return true;
    return false;
}

} // namespace EnglishNames
