#include "app/ProgramIdentity.h"

#include "platform/MessageBox.h"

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
