/*
 * Sets the names and version Qt reports for the application, then installs Qt's Japanese base
 * translation once.
 */
#include "app/ProgramIdentity.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace ProgramIdentity {

bool loadQtTranslations() {
    // Lives as long as the application; installed at most once.
    static QTranslator* translator = nullptr;
    if (translator)
        return true;
    // Held by a unique_ptr until loading succeeds; a failure frees it and leaves the static
    // pointer null, so a later call tries again.
    auto loaded = std::make_unique<QTranslator>();
    if (!loaded->load(QStringLiteral("qtbase_ja"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // installTranslator does not take ownership, so the static pointer keeps the object alive.
    translator = loaded.release();
    QCoreApplication::installTranslator(translator);
    return true;
}

bool apply(const QString& version) {
    QApplication::setApplicationName(QStringLiteral("fareboard"));
    QApplication::setApplicationDisplayName(displayName());
    QApplication::setApplicationVersion(version);
    QGuiApplication::setDesktopFileName(QStringLiteral("fareboard"));
    return loadQtTranslations();
}

} // namespace ProgramIdentity
