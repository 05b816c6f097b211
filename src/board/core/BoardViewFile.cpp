#include "board/core/BoardViewFile.h"

#include "platform/core/OutsideFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace BoardViewFile {

// QSettings opens the file itself, and would wait for ever on a pipe in its
// place: only a regular file (or none yet) is handed to it.
BoardView load(const QString& file) {
    if (!OutsideFile::isRegularOrMissing(file))
        return {};
    const QSettings store(file, QSettings::IniFormat);
    const BoardView defaults;
    BoardView view;
    view.step = store.value("board/size-step", defaults.step).toInt();
    view.fullScreen = store.value("board/full-screen", defaults.fullScreen).toBool();
    view.alwaysOnTop = store.value("board/always-on-top", defaults.alwaysOnTop).toBool();
    return view;
}

bool save(const QString& file, const BoardView& view) {
    if (!OutsideFile::isRegularOrMissing(file))
        return false;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings store(file, QSettings::IniFormat);
    store.setValue("board/size-step", view.step);
    store.setValue("board/full-screen", view.fullScreen);
    store.setValue("board/always-on-top", view.alwaysOnTop);
    store.sync();
    return store.status() == QSettings::NoError;
}

} // namespace BoardViewFile
