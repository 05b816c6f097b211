/*
 * Sets the default locale first, so it holds even when the translations fail to load.
 */
#include "platform/core/JapaneseLocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace JapaneseLocale {

QLocale locale() {
    return QLocale(QLocale::Japanese, QLocale::Japan);
}

bool install() {
    QLocale::setDefault(locale());
    // Lives as long as the application; installed at most once.
    static QTranslator* translator = nullptr;
    if (translator)
        return true;
    // A failed load frees this translator and leaves the static pointer null, so a later call
    // tries again.
    auto loaded = std::make_unique<QTranslator>();
    if (!loaded->load(QStringLiteral("qtbase_ja"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    translator = loaded.release();
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace JapaneseLocale
