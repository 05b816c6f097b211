/*
 * Builds the options dialog over the shared model and wires the panel-picture and plug-in handlers
 * into it at construction; later calls pass straight through to the dialog.
 */
#include "settings/ui/OptionsWindow.h"

#include "settings/ui/OptionsDialog.h"
#include "settings/ui/PanelPicturePage.h"
#include "settings/ui/PluginPage.h"

OptionsWindow::OptionsWindow(Options& model, CustomColors& customColors, PluginPage& pluginPage)
    : m_window(std::make_unique<OptionsDialog>(model, &customColors)) {
    PanelPicturePage::connect(*m_window);
    pluginPage.attach(*m_window);
}

// Defined here because deleting through unique_ptr needs the complete OptionsDialog, which the
// header only declares.
OptionsWindow::~OptionsWindow() = default;

const Options& OptionsWindow::model() const {
    return m_window->model();
}

QDialog& OptionsWindow::dialog() {
    return *m_window;
}

void OptionsWindow::setConfirmHook(std::function<void()> hook) {
    m_window->setConfirmHook(std::move(hook));
}

void OptionsWindow::applyOptions() {
    m_window->applyOptions();
}

void OptionsWindow::showModel() {
    m_window->showModel();
}
