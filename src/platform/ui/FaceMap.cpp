/*
 * Builds fonts from design names: family() looks the name up in a fixed table, and font() adds a
 * size in pixels, so the screen's own dpi does not alter it.
 */
#include "platform/ui/FaceMap.h"

#include <QHash>

namespace {

const QHash<QString, QString>& faces() {
    static const QHash<QString, QString> table = {
        {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")},
        {QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho")},
        {QStringLiteral("M_DegitA"), QStringLiteral("DSEG7 Classic")},
        {QStringLiteral("M_DegitB"), QStringLiteral("DSEG7 Modern")},
        {QStringLiteral("M_DegitC"), QStringLiteral("DSEG7 Classic Mini")},
    };
    return table;
}

} // namespace

namespace FaceMap {

QString family(const QString& designName) {
    return faces().value(designName, designName);
}

int pointsToPixels96(int points) {
    // Adding 36, half of 72, makes the integer division round to the nearest pixel: 14 pt gives
    // 1380 / 72 = 19, where 1344 / 72 would give 18.
    return (points * 96 + 36) / 72;
}

QFont font(const QString& designName, int points, bool bold) {
    QFont f(family(designName));
    f.setPixelSize(pointsToPixels96(points));
    f.setBold(bold);
    return f;
}

} // namespace FaceMap
