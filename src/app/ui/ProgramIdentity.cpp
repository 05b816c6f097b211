#include "app/ui/ProgramIdentity.h"

#include "platform/core/JapaneseLocale.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>

namespace ProgramIdentity {

bool loadQtTranslations() {
    return JapaneseLocale::install();
}

bool apply(const QString& version) {
    // No application display name: Qt would add it to every window title
    // (and cut a small dialog's own caption short). The desktop knows the
    // program by its desktop entry, named after it, and its window class.
    QApplication::setApplicationName(QStringLiteral("fareboard"));
    MessageBox::setDefaultTitle(displayName());
    QApplication::setApplicationVersion(version);
    QGuiApplication::setDesktopFileName(QStringLiteral("fareboard"));
    return loadQtTranslations();
}

} // namespace ProgramIdentity
