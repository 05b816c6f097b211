/*
 * Joins model, version and credits into one text; version parts 2, 1 and 0 appear as 2.1.0, and
 * the current year closes the range of years.
 */
#include "panel/core/VersionText.h"

QString VersionText::build(const QString& model, int major, int minor, int revision,
                           int currentYear) {
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("機種：") + model + crlf + QStringLiteral("バージョン：") +
           QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision) +
           QStringLiteral("  ServiceRelease 1") + crlf + crlf +
           QStringLiteral("頒布：fareboard プロジェクト") + crlf +
           QStringLiteral("開発：fareboard の開発者たち 2024-%1").arg(currentYear) + crlf;
}
