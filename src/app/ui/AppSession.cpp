#include "app/ui/AppSession.h"

#include "board/core/BoardViewFile.h"
#include "board/ui/BoardWindow.h"
#include "panel/ui/ControlPanel.h"
#include "platform/ui/MessageBox.h"
#include "settings/core/SettingsLocation.h"
#include "settings/core/SettingsStore.h"
#include "settings/ui/PluginPage.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The voice settings travel with the settings file.
AppWindows::Speech besideSettings(AppWindows::Speech speech, const QString& settingsPath) {
    if (speech.settingsFile.isEmpty())
        speech.settingsFile = SettingsLocation::speechFile(settingsPath);
    return speech;
}

} // namespace

AppSession::AppSession(QString settingsPath, AppWindows::Speech speech)
    : m_settingsPath(std::move(settingsPath)),
      m_windows(besideSettings(std::move(speech), m_settingsPath)) {
    m_windows.setHooks({[this] { loadSettings(); }, [this] { saveSettings(); }});
}

AppSession::~AppSession() = default;

bool AppSession::firstStartFromProfile() const {
    return !QFileInfo(m_settingsPath).exists() && !m_initialSettings.isEmpty() &&
           QFileInfo(m_initialSettings).isFile();
}

void AppSession::loadSettings() {
    m_settings = makeStore(m_settingsPath);
    if (!firstStartFromProfile()) {
        m_settings->load();
        return;
    }
    // The profile's options become the user's at the first save; where its
    // windows stood belongs to the machine that made it.
    makeStore(m_initialSettings)->load();
    m_windows.placeWindowsAtStartPlaces();
}

void AppSession::saveSettings() {
    if (!m_settings)
        return;
    QDir().mkpath(QFileInfo(m_settingsPath).absolutePath());
    m_settings->save();
}

void AppSession::start() {
    m_windows.start();
    // The board's size and window options, kept beside the settings file.
    const QString viewFile = SettingsLocation::viewFile(m_settingsPath);
    BoardWindow& board = m_windows.board();
    board.setView(BoardViewFile::load(viewFile));
    QObject::connect(&board, &BoardWindow::viewChanged, &board,
                     [&board, viewFile] { BoardViewFile::save(viewFile, board.view()); });
}

// The settings file reaches the three windows through these.
std::unique_ptr<SettingsStore> AppSession::makeStore(const QString& path) {
    AppWindows& windows = m_windows;
    SettingsStore::State state{&windows.optionsModel(), &windows.panelState(),
                               &windows.cellFormats(), &windows.boardPlace(),
                               &windows.customColors()};
    SettingsStore::Hooks w;
    w.report = [](const QString& text) { MessageBox::show(nullptr, text); };
    w.beforeSave = [&windows] { windows.collectWindowState(); };
    w.cellsRestored = [&windows](const Options& stored) {
        windows.board().showRestoredCells(windows.cellFormats(), stored);
    };
    w.optionsRestored = [&windows] { windows.showRestoredOptions(); };
    w.panelRestored = [&windows] { windows.panel().showPanelState(windows.panelState()); };
    w.boardPlaceRestored = [&windows] { windows.board().setWindowPlace(windows.boardPlace()); };
    w.optionsCommitted = [&windows] { windows.commitOptions(); };
    w.optionHooks.reapplyBacklight = [&windows] {
        ControlPanel& panel = windows.panel();
        panel.selectBacklight(panel.backlightIndex());
    };
    // A saved plug-in that no longer loads is passed over without a word;
    // its path stays on the options page.
    w.optionHooks.loadPlugin = [&windows] {
        windows.pluginPage().loadPlugin(windows.optionsModel().ticket.pluginFile);
    };
    return std::make_unique<SettingsStore>(state, std::move(w), path);
}
