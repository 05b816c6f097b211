#include "app/AppSession.h"

#include "panel/frmCtl.h"
#include "settings/PluginPage.h"
#include "settings/mdlIniIoEx.h"

AppSession::AppSession(QString settingsPath) : m_settingsPath(std::move(settingsPath)) {
    m_windows.setHooks({[this] {
                            m_settings = makeSettings();
                            m_settings->LoadSettings();
                        },
                        [this] {
                            if (m_settings)
                                m_settings->SaveSettings();
                        }});
}

AppSession::~AppSession() = default;

void AppSession::start() {
    m_windows.Form_Load();
}

// The settings file reaches the three windows through these.
std::unique_ptr<mdlIniIoEx> AppSession::makeSettings() {
    AppWindows& windows = m_windows;
    mdlIniIoEx::Windows w;
    w.board = &windows.board();
    w.options = &windows.options();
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
    return std::make_unique<mdlIniIoEx>(std::move(w), m_settingsPath);
}
