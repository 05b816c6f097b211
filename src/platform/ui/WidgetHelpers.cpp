#include "platform/ui/WidgetHelpers.h"

QString WidgetHelpers::arrayName(const char* array, int index) {
    return QStringLiteral("%1[%2]").arg(QLatin1String(array)).arg(index);
}
