#pragma once

#include "settings/Options.h"
#include "settings/PluginPage.h"

#include <functional>
#include <memory>

class QDialog;
class frmOption;

// The options window as the rest of the program gets it: the window over
// the options model, with the handlers of its panel-picture and plug-in
// pages wired in. Other folders hold this, never the window's controls.
class OptionsWindow {
public:
    // `model` must outlive the window; `panel` reaches the control panel
    // that the plug-in page fills.
    OptionsWindow(Options& model, PluginPage::Panel panel);
    ~OptionsWindow();

    const Options& model() const;
    // The window itself, shown modally by the control panel.
    QDialog& dialog();
    frmOption& window() { return *m_window; }
    PluginPage& pluginPage() { return *m_pluginPage; }

    // What SetProp pushes the display options with (the board's side).
    void setSetPropHook(std::function<void()> hook);
    void SetProp();

    // The options the program starts with before any settings file: the
    // ticket-number labels shown, white at OFF and light green at ON1, ON2.
    void applyStartupDefaults();

private:
    // The plug-in handlers outlive the window whose clicks run them.
    std::unique_ptr<PluginPage> m_pluginPage;
    std::unique_ptr<frmOption> m_window;
};
