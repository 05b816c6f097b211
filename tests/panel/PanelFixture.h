#pragma once

#include "app/ui/AppWindows.h"
#include "board/core/FareRecord.h"
#include "board/ui/BoardRun.h"
#include "board/ui/BoardWindow.h"
#include "panel/ui/ControlPanel.h"
#include "platform/ui/MessageBox.h"
#include "settings/ui/OptionsDialog.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

// A started program (board, options, panel) without speech (unless a
// test gives speechFactory and runs startSpeech again), with the fare
// and broadcast folders pointing at a scratch folder that holds route 12.
// Sounds, message boxes and the lamp-test wait are recorded instead of run.
class PanelFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    BoardWindow& board() { return windows->board(); }
    BoardRun& run() { return windows->run(); }
    OptionsDialog& options() { return windows->options(); }
    ControlPanel& panel() { return windows->panel(); }
    Broadcast& tape() { return windows->broadcast(); }

    // Writes a fare file of route `route` with `records`.
    void writeRoute(const QString& route, const std::vector<FareRecord>& records);
    // Clicks whatever control of the panel a person would hit at `pos`.
    void clickPanelAt(QPoint pos);
    // Presses the keypad keys in order.
    void pressKeys(std::initializer_list<int> keys);
    // Turns the ticket preview on with a sample plug-in and opens it (">>").
    void openPreviewWith(const QString& pluginFile);
    // What cell n shows, read from its rendered face.
    QString seen(int n);
    // Whether the board's sign shows `name` as a sign with its settings and
    // the prefix mode `tsugiwaMode` draws it.
    bool signShows(const QString& name, int tsugiwaMode = 0);

    TempDir dir;
    std::optional<AppWindows> windows;
    QStringList sounds;
    QStringList boxes;
    std::vector<MessageBox::Request> requests;
    MessageBox::Answer answer = MessageBox::Answer::Ok;
    QList<int> lampWaits;
    std::function<void()> duringLamp;
    bool saved = false;
    bool ended = false;
    // Makes the speech engine at the next startSpeech; none when empty.
    Broadcast::SpeechEngineFactory speechFactory;
};
