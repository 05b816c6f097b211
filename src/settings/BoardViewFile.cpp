/*
 * Keeps three board view choices in an INI file through QSettings, with load falling back to a
 * default-made BoardView key by key; both functions must use the same keys.
 */
#include "settings/BoardViewFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace BoardViewFile {

BoardView load(const QString& file) {
    const QSettings store(file, QSettings::IniFormat);
    const BoardView defaults;
    BoardView view;
    view.step = store.value("board/size-step", defaults.step).toInt();
    view.fullScreen = store.value("board/full-screen", defaults.fullScreen).toBool();
    view.alwaysOnTop = store.value("board/always-on-top", defaults.alwaysOnTop).toBool();
    return view;
}

bool save(const QString& file, const BoardView& view) {
    // The folder may not exist on a first save, so it is made before the store opens.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings store(file, QSettings::IniFormat);
    store.setValue("board/size-step", view.step);
    store.setValue("board/full-screen", view.fullScreen);
    store.setValue("board/always-on-top", view.alwaysOnTop);
    // setValue only changes memory; status tells of a write failure once sync has run.
    store.sync();
    return store.status() == QSettings::NoError;
}

} // namespace BoardViewFile
