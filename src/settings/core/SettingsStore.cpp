#include "settings/core/SettingsStore.h"

#include "settings/core/SettingsError.h"
#include "settings/core/SettingsFile.h"
#include "settings/core/SettingsLayout.h"
#include "settings/core/SettingsLocation.h"

#include <QDir>
#include <QFileInfo>

QString SettingsStore::settingsPath() {
    return SettingsLocation::choose(SettingsLocation::ofThisProgram()).file;
}

SettingsStore::SettingsStore(State state, Hooks hooks, QString path)
    : m_state(state), m_hooks(std::move(hooks)), m_path(std::move(path)) {}

void SettingsStore::reportFailure(const QString& message) const {
    if (m_hooks.report)
        m_hooks.report(message);
}

void SettingsStore::collect() {
    if (m_hooks.beforeSave)
        m_hooks.beforeSave();
    m_image.options = *m_state.options;
    m_image.customColors = *m_state.customColors;
    if (m_state.panel)
        m_image.panel = *m_state.panel;
    if (m_state.cells)
        m_image.cells = *m_state.cells;
    if (m_state.boardPlace)
        m_image.board = *m_state.boardPlace;
}

void SettingsStore::save() {
    if (m_keepFileAtExit)
        return; // the file could not be put aside at start: it is left as it was
    collect();
    if (const auto error = SettingsFile(m_path).write(SettingsLayout::write(m_image)))
        reportFailure(error->message());
}

void SettingsStore::load() {
    const SettingsFile file(m_path);
    file.removeStrayTemporaries();
    if (!file.exists())
        return; // the first run: the file is made when the program ends
    QByteArray bytes;
    std::optional<SettingsError> failure = file.read(bytes);
    const bool wasRead = !failure;
    if (!failure) {
        // What an older file lacks keeps the options the program has now.
        m_image.options = *m_state.options;
        if (const auto error = SettingsLayout::read(bytes, m_image))
            failure = SettingsError(error->code, error->description);
    }
    bool partlyRestored = false;
    if (!failure) {
        try {
            restore();
            return;
        } catch (const SettingsError& error) {
            failure = error;
            partlyRestored = true;
        }
    }
    reportFailure(failure->message() + QStringLiteral("\r\n\r\n") +
                  putAside(file, wasRead ? &bytes : nullptr, partlyRestored));
}

// The exit must not write over settings that could not be read, so the file
// goes aside first; the returned lines tell the operator where it went.
QString SettingsStore::putAside(const SettingsFile& file, const QByteArray* bytes,
                                bool partlyRestored) {
    const QString what =
        partlyRestored
            ? QStringLiteral("設定ファイルを最後まで読み込めませんでした。"
                             "読み込めなかった設定には既定の値を使います。")
            : QStringLiteral("設定ファイルを読み込めませんでした。既定の設定を使います。");
    if (const auto error = file.putAside(bytes)) {
        m_keepFileAtExit = true;
        return what + QStringLiteral("\r\n元のファイルを別の名前で残せなかったため、"
                                     "終了しても元のファイル %1 には書き込みません。\r\n%2")
                          .arg(QDir::toNativeSeparators(file.path()), error->description());
    }
    return what + QStringLiteral("\r\n元のファイルは次の名前で残しました:\r\n%1")
                      .arg(QDir::toNativeSeparators(file.copyPath(0)));
}

// The order is the file's, and a failure stops the restore where it is.
void SettingsStore::restore() {
    if (m_state.cells)
        *m_state.cells = m_image.cells;
    if (m_hooks.cellsRestored)
        m_hooks.cellsRestored(m_image.options);
    *m_state.customColors = m_image.customColors;
    restoreOptions();
    restorePanel();
    if (m_state.boardPlace)
        *m_state.boardPlace = m_image.board;
    if (m_hooks.boardPlaceRestored)
        m_hooks.boardPlaceRestored();
    if (m_hooks.optionsCommitted)
        m_hooks.optionsCommitted();
}

// What was restored before a failure stays, in the window too.
void SettingsStore::restoreOptions() {
    const auto shown = [this] {
        if (m_hooks.optionsRestored)
            m_hooks.optionsRestored();
    };
    try {
        OptionRestore::restore(*m_state.options, m_image.options, m_hooks.optionHooks,
                               m_image.invalidCheck);
    } catch (const SettingsError&) {
        shown();
        throw;
    }
    shown();
}

void SettingsStore::restorePanel() {
    if (m_state.panel)
        *m_state.panel = m_image.panel;
    if (m_hooks.panelRestored)
        m_hooks.panelRestored();
}
