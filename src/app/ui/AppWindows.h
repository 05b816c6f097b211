#pragma once

#include "platform/core/CustomColors.h"
#include "settings/core/CellFormats.h"
#include "settings/core/Options.h"
#include "settings/core/OptionsHolder.h"
#include "settings/core/PanelState.h"
#include "settings/core/WindowPlace.h"
#include "sound/ui/Broadcast.h"

#include <functional>
#include <memory>

class BoardFirstFrame;
class BoardRun;
class BoardWindow;
class OptionsWindow;
class PluginPage;
class ControlPanel;
class OptionsDialog;

// The three windows of a run and the board's start-up: the fare board, the
// control panel beside it, which lives until the operator confirms the exit,
// and the options window, made only when the operator first opens it (until
// then the options model alone holds the options); and the voice broadcast
// behind the panel's block.
class AppWindows {
public:
    // Where the speech comes from; empty ones take the broadcast's defaults
    // (SpeechSettings::defaultFile(), the MeCab + espeak-ng engine, the
    // system's name).
    struct Speech {
        QString settingsFile;
        Broadcast::SpeechEngineFactory engineFactory;
        std::function<QString()> osName;
        // The engine is made only once the board's first frame is on the
        // screen (or after startLimitMs at the latest), so that its
        // dictionary and voice do not compete with the first paint; until
        // then the block reads as without an engine.
        bool afterFirstFrame = false;
        int startLimitMs = 1000;
    };

    // The settings file, read as the last step of the start-up and written
    // when the exit is confirmed; empty hooks do nothing (a first run).
    struct Hooks {
        std::function<void()> loadSettings;
        std::function<void()> saveSettings;
    };

    AppWindows();
    explicit AppWindows(Speech speech);
    ~AppWindows();

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    BoardWindow& board() { return *m_board; }
    BoardRun& run() { return *m_run; }
    Broadcast& broadcast() { return *m_broadcast; }
    // When the board's first frame has gone to the screen.
    BoardFirstFrame& firstFrame() { return *m_firstFrame; }
    // The options every window reads.
    const Options& optionsModel() const { return m_optionsHolder.options(); }
    // What the settings file restores the options into.
    Options& optionsModel() { return m_optionsHolder.edit(); }
    // Its changed() brings the display options onto the board and the panel.
    OptionsHolder& optionsHolder() { return m_optionsHolder; }
    CustomColors& customColors() { return m_customColors; }
    // What the settings file carries of the panel, the cells and the
    // board's place; the windows show it once restored.
    PanelState& panelState() { return m_panelState; }
    CellFormats& cellFormats() { return m_cellFormats; }
    WindowPlace& boardPlace() { return m_boardPlace; }
    // Copies what the windows now show into the state above.
    void collectWindowState();
    // Both windows are made at their first use: the panel by the start-up,
    // the options window when the operator first opens it.
    OptionsDialog& options();
    bool optionsWindowMade() const { return m_optionsWindow != nullptr; }
    ControlPanel& panel();
    // The ticket plug-in handlers; the page shows them once the window is made.
    PluginPage& pluginPage() { return *m_pluginPage; }
    // An options window made already shows the model as it now stands.
    void showRestoredOptions();

    // The board's load sequence, then the board is shown.
    void start();
    // The board at the top left of the screen, the panel at the bottom right.
    void placeWindowsAtStartPlaces();
    // The start-up defaults of the options, then committed.
    void applyStartupDefaults();
    // The options as they now stand reach the board and the panel.
    void commitOptions();

private:
    void holdSpeechUntilFirstFrame(int limitMs);

    Hooks m_hooks;
    std::unique_ptr<BoardWindow> m_board;
    std::unique_ptr<BoardRun> m_run;
    OptionsHolder m_optionsHolder;
    CustomColors m_customColors{};
    PanelState m_panelState;
    CellFormats m_cellFormats{};
    WindowPlace m_boardPlace;
    std::unique_ptr<Broadcast> m_broadcast;
    OptionsWindow& optionsWindow();
    std::unique_ptr<PluginPage> m_pluginPage;
    std::unique_ptr<OptionsWindow> m_optionsWindow;
    std::unique_ptr<ControlPanel> m_panel;
    BoardFirstFrame* m_firstFrame = nullptr; // the board's child
};
