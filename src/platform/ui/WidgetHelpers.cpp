/*
 * Names, fonts and text colours for widgets built from a design.
 */
#include "platform/ui/WidgetHelpers.h"

#include "platform/ui/FaceMap.h"

#include <QColor>
#include <QPalette>

QString WidgetHelpers::arrayName(const char* array, int index) {
    return QStringLiteral("%1[%2]").arg(QLatin1String(array)).arg(index);
}

QFont WidgetHelpers::designFont(const QString& face, double points, bool bold) {
    QFont font(FaceMap::family(face));
    // Points become whole pixels: 9 points give 12, 10.5 give 14.
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    font.setBold(bold);
    return font;
}

void WidgetHelpers::setTextColor(QWidget* widget, const QColor& color) {
    // A changed copy, so the widget's other colours stay.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}
