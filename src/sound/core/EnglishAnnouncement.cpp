#include "sound/core/EnglishAnnouncement.h"

namespace EnglishAnnouncement {

namespace {

// The stop (0-based) an advancing item leads to: `expected` when its text
// names that stop or no stop at all, else the stop with the longest name
// the text holds.
qsizetype stopOfText(const QString& text, const QStringList& stops, qsizetype expected) {
    const auto named = [&text](const QString& stop) {
        return !stop.isEmpty() && text.contains(stop);
    };
    if (expected < stops.size() && named(stops[expected]))
        return expected;
    qsizetype best = -1;
    for (qsizetype i = 0; i < stops.size(); ++i) {
        if (named(stops[i]) && (best < 0 || stops[i].size() > stops[best].size()))
            best = i;
    }
    return best < 0 ? expected : best;
}

} // namespace

QString nextStop(const QString& englishName) {
    return QStringLiteral("The next stop is %1.").arg(englishName);
}

QString lastStop(const QString& englishName) {
    return QStringLiteral("This is the last stop, %1.").arg(englishName);
}

QStringList forItems(const QVector<BroadcastItem>& items, const QStringList& stops,
                     const QStringList& englishNames) {
    QStringList result;
    qsizetype reached = 0; // the stop the board shows, 0-based
    for (const BroadcastItem& item : items) {
        QStringList said;
        if (item.AdvanceFlag == 1 && !stops.isEmpty()) {
            reached = stopOfText(item.AnnounceText, stops, reached + 1);
            if (reached < stops.size() && reached < englishNames.size() &&
                !englishNames[reached].isEmpty()) {
                const QString& name = englishNames[reached];
                said << (reached + 1 == stops.size() ? lastStop(name) : nextStop(name));
            }
        }
        if (!item.EnglishText.trimmed().isEmpty())
            said << item.EnglishText.trimmed();
        result << said.join(u' ');
    }
    return result;
}

} // namespace EnglishAnnouncement
