#pragma once

#include "platform/core/CustomColors.h"
#include "settings/core/Options.h"

#include <functional>
#include <memory>

class PluginPage;
class QDialog;
class OptionsDialog;

// The options window as the rest of the program gets it: the window over
// the options model, with the handlers of its panel-picture and plug-in
// pages wired in. Other folders hold this, never the window's controls.
// The program makes it when the operator first opens it.
class OptionsWindow {
public:
    // `model`, `customColors` and `pluginPage` must outlive the window.
    OptionsWindow(Options& model, CustomColors& customColors, PluginPage& pluginPage);
    ~OptionsWindow();

    const Options& model() const;
    // The window itself, shown modally by the control panel.
    QDialog& dialog();
    OptionsDialog& window() { return *m_window; }

    // What "OK" ends with: the options holder commits.
    void setConfirmHook(std::function<void()> hook);
    void applyOptions();
    // The controls show the model as it now stands (after a restore).
    void showModel();

private:
    std::unique_ptr<OptionsDialog> m_window;
};
