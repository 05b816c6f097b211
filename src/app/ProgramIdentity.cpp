#include "app/ProgramIdentity.h"

#include "platform/JapaneseLocale.h"

#include <QApplication>

namespace ProgramIdentity {

bool loadQtTranslations() {
    return JapaneseLocale::install();
}

bool apply(const QString& version) {
    QApplication::setApplicationName(QStringLiteral("fareboard"));
    QApplication::setApplicationDisplayName(displayName());
    QApplication::setApplicationVersion(version);
    QGuiApplication::setDesktopFileName(QStringLiteral("fareboard"));
    return loadQtTranslations();
}

} // namespace ProgramIdentity
