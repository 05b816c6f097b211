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
    Form1 board;
    Options model = OptionDefaults::design();
    CustomColors customColors{};
    frmOption options{model, &customColors};
    CtrlDataInfo panel;
    QList<CtrlDataInfo> restoredPanels;
    int setProps = 0;
    int backlights = 0;
    int plugins = 0;

    mdlIniIoEx settings(const QString& path) {
        mdlIniIoEx::Windows windows;
        windows.board = &board;
        windows.options = &model;
        windows.customColors = &customColors;
        windows.optionsRestored = [this] { options.showModel(); };
        windows.GetCtrlDataInfo = [this] { return panel; };
        windows.SetCtrlDataInfo = [this](const CtrlDataInfo& info) { restoredPanels.append(info); };
        windows.SetProp = [this] { ++setProps; };
        windows.optionHooks.reapplyBacklight = [this] { ++backlights; };
        windows.optionHooks.setPlgin = [this] { ++plugins; };
        return mdlIniIoEx(windows, path);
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
