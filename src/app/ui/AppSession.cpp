#include "app/ui/AppSession.h"

#include "board/ui/BoardWindow.h"
#include "panel/ui/ControlPanel.h"
#include "board/core/BoardViewFile.h"
#include "settings/ui/PluginPage.h"
#include "settings/core/SettingsLocation.h"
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
        m_settings->LoadSettings();
        return;
    }
    // The profile's options become the user's at the first save; where its
    // windows stood belongs to the machine that made it.
    makeSettings(m_initialSettings)->LoadSettings();
    m_windows.placeWindowsAtStartPlaces();
}

void AppSession::saveSettings() {
    if (!m_settings)
        return;
    QDir().mkpath(QFileInfo(m_settingsPath).absolutePath());
    m_settings->SaveSettings();
}

void AppSession::start() {
    m_windows.Form_Load();
    // The board's size and window options, kept beside the settings file.
    const QString viewFile = SettingsLocation::viewFile(m_settingsPath);
    Form1& board = m_windows.board();
    board.setView(BoardViewFile::load(viewFile));
    QObject::connect(&board, &Form1::viewChanged, &board,
                     [&board, viewFile] { BoardViewFile::save(viewFile, board.view()); });
}

// The settings file reaches the three windows through these.
std::unique_ptr<mdlIniIoEx> AppSession::makeSettings(const QString& path) {
    AppWindows& windows = m_windows;
    mdlIniIoEx::Windows w;
    w.board = &windows.board();
    w.options = &windows.optionsModel();
    w.customColors = &windows.customColors();
    w.optionsRestored = [&windows] { windows.showRestoredOptions(); };
    w.GetCtrlDataInfo = [&windows] { return windows.panel().GetCtrlDataInfo(); };
    w.SetCtrlDataInfo = [&windows](const CtrlDataInfo& info) {
        windows.panel().SetCtrlDataInfo(info);
    };
    w.SetProp = [&windows] { windows.SetProp(); };
    w.optionHooks.reapplyBacklight = [&windows] {
        frmCtl& panel = windows.panel();
        panel.Option4_Click(panel.backlightIndex());
    };
    // A saved plug-in that no longer loads is passed over without a word;
    // its path stays on the options page.
    w.optionHooks.setPlgin = [&windows] {
        windows.pluginPage().SetPlgin(windows.optionsModel().ticket.pluginFile);
    };
    return std::make_unique<mdlIniIoEx>(std::move(w), path);
}
