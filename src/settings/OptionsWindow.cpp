/*
 * Builds the options window, wires its pages and passes calls on to it. The window is made first
 * because both the panel-picture handlers and the plug-in page are attached to it.
 */
#include "settings/OptionsWindow.h"

#include "settings/PanelPicturePage.h"
#include "settings/frmOption.h"

OptionsWindow::OptionsWindow(Options& model, PluginPage::Panel panel)
    : m_window(std::make_unique<frmOption>(model)) {
    PanelPicturePage::connect(*m_window);
    m_pluginPage = std::make_unique<PluginPage>(*m_window, std::move(panel));
}

OptionsWindow::~OptionsWindow() {
    // The order matters: while the window is being destroyed, the plug-in page its controls call
    // must still exist.
    m_window.reset();
    m_pluginPage.reset();
}

const Options& OptionsWindow::model() const {
    return m_window->model();
}

QDialog& OptionsWindow::dialog() {
    return *m_window;
}

void OptionsWindow::setSetPropHook(std::function<void()> hook) {
    m_window->setSetPropHook(std::move(hook));
}

void OptionsWindow::SetProp() {
    m_window->SetProp();
}

void OptionsWindow::applyStartupDefaults() {
    m_window->setChecked(QStringLiteral("Check1"), true);
    // Button indexes 0, 1 and 2 stand for OFF, ON1 and ON2.
    m_window->setButtonColor(QStringLiteral("Command5[0]"), 0xFFFFFF);
    m_window->setButtonColor(QStringLiteral("Command5[1]"), 0xC0FFC0);
    m_window->setButtonColor(QStringLiteral("Command5[2]"), 0xC0FFC0);
}
