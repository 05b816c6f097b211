/*
 * Turns a NUL-separated filter text into Qt name filters, one for each description and pattern
 * pair.
 */
#include "platform/core/FileChooserFilter.h"

namespace {

QString qtPatterns(const QString& pattern) {
    QStringList parts = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& part : parts)
        part = part.trimmed();
    return parts.join(QLatin1Char(' '));
}

QString nameFilter(const QString& description, const QString& pattern) {
    const QString patterns = qtPatterns(pattern);
    const QString suffix = QLatin1Char('(') + patterns + QLatin1Char(')');
    // "Wave(*.wav)" with "*.wav" already ends in its patterns and stays as it is; "Sound" with
    // "*.wav;*.mp3" becomes "Sound (*.wav *.mp3)".
    if (description.trimmed().endsWith(suffix))
        return description.trimmed();
    if (description.trimmed().isEmpty())
        return patterns;
    return description.trimmed() + QLatin1Char(' ') + suffix;
}

} // namespace

namespace FileChooserFilter {

QStringList toNameFilters(const QString& nulSeparated) {
    // Everything after the first empty item (the double NUL) is not part of the list.
    const QStringList items = nulSeparated.split(QChar(0));
    QStringList filters;
    // "Wave(*.wav)", NUL, "*.wav", NUL, NUL splits into four items, the last two empty: the first
    // pair is taken and the second ends the loop.
    for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
        if (items[i].isEmpty() || items[i + 1].isEmpty())
            break;
        filters << nameFilter(items[i], items[i + 1]);
    }
    return filters;
}

} // namespace FileChooserFilter
