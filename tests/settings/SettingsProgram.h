#pragma once

#include "board/ui/BoardWindow.h"
#include "platform/ui/MessageBox.h"
#include "settings/core/OptionDefaults.h"
#include "settings/ui/OptionsDialog.h"
#include "settings/ui/SettingsStore.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <gtest/gtest.h>

// One program's windows with the settings module over them; the options
// window is made over the program's options model.
struct SettingsProgram {
    BoardWindow board;
    Options model = OptionDefaults::design();
    CustomColors customColors{};
    OptionsDialog options{model, &customColors};
    PanelState panel;
    QList<PanelState> restoredPanels;
    int setProps = 0;
    int backlights = 0;
    int plugins = 0;

    SettingsStore settings(const QString& path) {
        SettingsStore::Windows windows;
        windows.board = &board;
        windows.options = &model;
        windows.customColors = &customColors;
        windows.optionsRestored = [this] { options.showModel(); };
        windows.panelState = [this] { return panel; };
        windows.showPanelState = [this](const PanelState& info) { restoredPanels.append(info); };
        windows.SetProp = [this] { ++setProps; };
        windows.optionHooks.reapplyBacklight = [this] { ++backlights; };
        windows.optionHooks.loadPlugin = [this] { ++plugins; };
        return SettingsStore(windows, path);
    }
};

// Message boxes are answered and remembered instead of shown.
class CaughtMessages : public ::testing::Test {
protected:
    void SetUp() override {
        MessageBox::setHandler([this](const MessageBox::Request& request) {
            messages.append(request.text);
            return MessageBox::Answer::Ok;
        });
    }
    void TearDown() override { MessageBox::setHandler({}); }

    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    std::string allMessages() const { return messages.join(QStringLiteral("\n")).toStdString(); }

    QStringList messages;
};
