/*
 * Joins real windows to a SettingsStore for the store's tests and catches the messages it reports.
 * SettingsProgram owns the records, and its settings() gives the store pointers to them plus hooks
 * that copy window state into the records before a save and push it back, or count the call, after
 * a load. CaughtMessages replaces the message box handler for the length of a test, so the report
 * hook ends up in its list.
 */
#pragma once

#include "board/ui/BoardWindow.h"
#include "platform/ui/MessageBox.h"
#include "settings/core/OptionDefaults.h"
#include "settings/core/SettingsStore.h"
#include "settings/ui/OptionsDialog.h"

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
    // Members are initialised in the order they are declared, so model and customColors must stay
    // above the window that refers to them.
    OptionsDialog options{model, &customColors};
    PanelState panel; // what the panel shows
    // The record the store saves and loads. It is kept apart from panel, so a load does not change
    // what the panel shows.
    PanelState panelState;
    CellFormats cellFormats{};
    WindowPlace boardPlace;
    // One entry per restore, so a test can check both the values and how often they arrived.
    QList<PanelState> restoredPanels;
    int setProps = 0;
    int backlights = 0;
    int plugins = 0;

    // The store holds pointers into this object and its hooks capture this, so the program must
    // outlive the store and stay where it is.
    SettingsStore settings(const QString& path) {
        SettingsStore::State state{&model, &panelState, &cellFormats, &boardPlace, &customColors};
        SettingsStore::Hooks hooks;
        hooks.report = [](const QString& text) { MessageBox::show(nullptr, text); };
        // Only the panel, cells and board place need copying; the options window works on model
        // and customColors directly.
        hooks.beforeSave = [this] {
            panelState = panel;
            cellFormats = board.cellFormats();
            boardPlace = board.windowPlace();
        };
        hooks.cellsRestored = [this](const Options& stored) {
            board.showRestoredCells(cellFormats, stored);
        };
        hooks.optionsRestored = [this] { options.showModel(); };
        hooks.panelRestored = [this] { restoredPanels.append(panelState); };
        hooks.boardPlaceRestored = [this] { board.setWindowPlace(boardPlace); };
        hooks.optionsCommitted = [this] { ++setProps; };
        hooks.optionHooks.reapplyBacklight = [this] { ++backlights; };
        hooks.optionHooks.loadPlugin = [this] { ++plugins; };
        return SettingsStore(state, std::move(hooks), path);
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
    // The handler captures this fixture, so it is removed before the fixture is destroyed.
    void TearDown() override { MessageBox::setHandler({}); }

    // A file that cannot be opened gives an empty array, so a test that must tell a missing file
    // from an empty one checks for existence as well.
    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    std::string allMessages() const { return messages.join(QStringLiteral("\n")).toStdString(); }

    QStringList messages;
};
