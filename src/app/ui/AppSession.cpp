#include "app/ui/AppSession.h"

#include "board/core/BoardViewFile.h"
#include "board/ui/BoardWindow.h"
#include "panel/ui/ControlPanel.h"
#include "settings/core/SettingsLocation.h"
#include "settings/ui/PluginPage.h"
#include "settings/ui/SettingsStore.h"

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
    m_settings = makeSettings(m_settingsPath);
    if (!firstStartFromProfile()) {
        m_settings->load();
        return;
    }
    // The profile's options become the user's at the first save; where its
    // windows stood belongs to the machine that made it.
    makeSettings(m_initialSettings)->load();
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
std::unique_ptr<SettingsStore> AppSession::makeSettings(const QString& path) {
    AppWindows& windows = m_windows;
    SettingsStore::Windows w;
    w.board = &windows.board();
    w.options = &windows.optionsModel();
    w.customColors = &windows.customColors();
    w.optionsRestored = [&windows] { windows.showRestoredOptions(); };
    w.panelState = [&windows] { return windows.panel().panelState(); };
    w.showPanelState = [&windows](const PanelState& info) { windows.panel().showPanelState(info); };
    w.SetProp = [&windows] { windows.applyOptions(); };
    w.optionHooks.reapplyBacklight = [&windows] {
        ControlPanel& panel = windows.panel();
        panel.selectBacklight(panel.backlightIndex());
    };
    // A saved plug-in that no longer loads is passed over without a word;
    // its path stays on the options page.
    w.optionHooks.loadPlugin = [&windows] {
        windows.pluginPage().loadPlugin(windows.optionsModel().ticket.pluginFile);
    };
    return std::make_unique<SettingsStore>(std::move(w), path);
}
