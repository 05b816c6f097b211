#pragma once

#include "board/ui/BoardRun.h"
#include "panel/core/KeypadEntry.h"
#include "panel/ui/RouteSetting.h"
#include "settings/core/Options.h"
#include "settings/core/PanelState.h"
#include "sound/core/SoundChannel.h"

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class DigitList;
class EntryFrame;
class BoardWindow;
class PreviewPicture;
class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class ReversedScrollBar;
class BroadcastControls;
class Broadcast;

// The control panel "集中操作盤": route and section entry by lists or by a
// keypad, the two "リセット" buttons that set the route, stepping through
// the stops, display clear, the backlight, the late-night fare, the scroll
// speed and pause of the stop-name sign, the broadcast block, the options
// and the version box. Closing it, once confirmed, ends the program.
class ControlPanel : public QWidget {
    Q_OBJECT

public:
    // The panel's part of the settings file.
    using PanelState = ::PanelState;

    using PlaySound = SoundChannel::PlaySound;

    // What the panel hands on to the rest of the program; empty ones are
    // left out, except the defaults named.
    struct Hooks {
        PlaySound playSound;                  // default: the sound player
        std::function<void(int ms)> lampWait; // default: a held wait
        std::function<void()> saveSettings;
        std::function<void()> endProcess; // default: leave the event loop
    };

    // The panel reads `options` when it acts, shows the window
    // `optionsWindow` gives (made at the first call) modally for "設定..."
    // and drives `broadcast` through its block; all of them outlive it.
    ControlPanel(BoardWindow& board, BoardRun& run, const Options& options,
                 std::function<QDialog&()> optionsWindow, Broadcast& broadcast,
                 QWidget* parent = nullptr);
    ~ControlPanel() override;

    void setHooks(Hooks hooks);

    // -- the public methods other windows call --
    void showStop(int row);
    void setRouteFromEntry(int entry);
    // The same route setting as a "リセット", for a request from outside the
    // panel: the texts show on the keypad's displays as if typed there (the
    // caller passes only what KeypadEntry::typable takes). A failure shows
    // no message box: the caller learns the outcome from the result, and
    // nothing is left on the board for an operator who may not be there.
    // `lampTest` false leaves the lamp test out.
    RouteSetting::Outcome setRouteFromOutside(const QString& route, const QString& section,
                                              bool lampTest = true);
    // Puts stop `row` on the board at once, with the stop-change sound and
    // the announcement of that stop only (none of the stops between), as
    // a request from outside the panel. False, changing nothing, when the
    // step buttons would not take a click or `row` is not a stop of the
    // route.
    enum class GoToResult { Done, NotNow, NoSuchStop };
    GoToResult goToStopFromOutside(int row);
    void selectBacklight(int index);
    PanelState panelState() const;
    // Throws SettingsError for a scroll value its bar cannot take; what was
    // restored before it stays.
    void showPanelState(const PanelState& info);
    // The double-click of entry frame `index`: it goes to the back.
    void sendEntryFrameBack(int index);
    int backEntryFrame() const { return m_entryMode; }
    // The selected backlight button: 0 OFF, 1 ON1, 2 otherwise.
    int backlightIndex() const;
    bool backlightSelected(int index) const;

    // -- the controls (their object names are in the glossary) --
    // The list frame's controls are made by the first of these that needs them.
    EntryFrame* entryFrame(int index) const;
    DigitList* routeDigitList(int index) const;
    DigitList* sectionDigitList(int index) const;
    QLabel* keypadDisplay(int index) const { return m_keypadDisplays.at(size_t(index)); }
    QPushButton* keypadKey(int index) const { return m_keypadKeys.at(size_t(index)); }
    QPushButton* resetButton(int index) const;
    // "表示消去", the push button `Check1` that holds the board blank.
    QPushButton* displayClearButton() const { return m_displayClear; }
    // "降車", a passenger's press of the stop button (also Space on the board
    // and the panel): takes clicks exactly while the board shows a stop, and
    // stays down while the lamp is lit.
    QPushButton* stopRequestButton() const { return m_stopRequestButton; }
    // The program's own chime, played when the options name no other.
    void setOwnChime(const QString& file) { m_ownChime = file; }
    QPushButton* stepButton(int index) const { return m_stepButtons.at(size_t(index)); }
    BroadcastControls* broadcastControls() const { return m_broadcastControls; }
    QGroupBox* backlightGroup() const { return m_backlightGroup; }
    QPushButton* backlightButton(int index) const { return m_backlightButtons.at(size_t(index)); }
    QWidget* scrollFrame() const { return m_scrollFrame; }
    ReversedScrollBar* scrollBar(int index) const { return m_hscroll.at(size_t(index)); }
    QLabel* scrollValueLabel(int index) const { return m_scrollValues.at(size_t(index)); }
    QCheckBox* lateNightBox() const { return m_lateNight; }
    QPushButton* optionsButton() const { return m_optionsButton; }
    QPushButton* versionButton() const { return m_versionButton; }
    // ">>" / "<<", the push button `Check4` that opens the ticket preview.
    QPushButton* previewToggle() const { return m_previewToggle; }
    QLabel* previewCaption() const { return m_previewCaption; }
    PreviewPicture* ticketPreview() const { return m_ticketPreview; }
    QComboBox* companyList() const { return m_companyList; }
    QMenu* previewMenu() const { return m_previewMenu; }
    QAction* copyPreviewAction() const { return m_copyPreview; }

    const KeypadEntry& keypad() const { return m_keypad; }
    // The board the panel drives.
    BoardWindow& board() const { return m_board; }

    // Asks the exit question; on Yes shuts the program down (the settings
    // are saved) and returns true.
    bool requestExit();
    // The same shutdown without the question, for an end the operator
    // cannot be asked about (a logout, a signal). Runs once; later calls and
    // a later confirmed exit do nothing.
    void endWithoutAsking();

    // The version box text for this executable.
    QString versionText() const;

    // Makes the list frame's controls if they are not made yet. Behind the
    // keypad frame they are not seen: the program then leaves them out of
    // the panel's first frame and makes them once the board has shown its
    // own.
    void makeListFrame();
    // Makes them if the list frame lies in front of the keypad frame.
    void makeListFrameIfInFront();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildListFrame();
    void fillListFrame(EntryFrame* frame);
    bool listFrameInFront() const;
    void placeListFrameInTabOrder();
    void buildKeypadFrame();
    void buildRunControls();
    void buildStopRequestButton();
    void connectStopRequest(BoardRun::Hooks& run);
    void pressStopButton();
    void buildBacklight();
    void buildScrollFrame();
    void buildButtons();
    void buildPreview();
    void connectRun();
    void connectStepKeys();
    void load();

    void playPanelSound(const QString& file);
    void pressKey(int index);
    void applyScrollSettings();
    void openOptions();
    void showVersion();
    void showPreviewOpenOrClosed();
    // Where the client area is with the preview closed.
    QPoint ownPlace() const;
    void placeFrom(QPoint ownClient);
    void copyPreview();
    void drawPreview(const BoardRun::Ticket& ticket);
    void setRunControlsEnabled(bool enabled);
    void enableStepping();
    bool confirmExit();
    void shutDown();
    RouteSetting::Inputs routeInputs() const;
    void showRouteMessage(const QString& text);

    BoardWindow& m_board;
    BoardRun& m_run;
    const Options& m_options;
    std::function<QDialog&()> m_optionsWindow;
    Broadcast& m_broadcast;
    Hooks m_hooks;
    RouteSetting m_routeSetting;
    KeypadEntry m_keypad;
    qint16 m_entryMode = 0;
    // Where the program last put the client area, and the panel's own place
    // then: they differ while the open preview has moved the panel to stay
    // on the screen. A move by the operator makes the place it is at its own.
    std::optional<QPoint> m_placedAt;
    QPoint m_ownPlace;
    bool m_shutDown = false;
    bool m_routeAskedFromOutside = false;

    std::array<EntryFrame*, 2> m_entryFrames{};
    bool m_listFrameMade = false;
    std::array<DigitList*, 5> m_routeLists{};
    std::array<DigitList*, 3> m_sectionLists{};
    std::array<QLabel*, 3> m_keypadDisplays{};
    std::array<QPushButton*, 12> m_keypadKeys{};
    std::array<QPushButton*, 2> m_resetButtons{};
    QPushButton* m_displayClear = nullptr;
    QPushButton* m_stopRequestButton = nullptr;
    QString m_ownChime;
    std::array<QPushButton*, 2> m_stepButtons{};
    BroadcastControls* m_broadcastControls = nullptr;
    QGroupBox* m_backlightGroup = nullptr;
    std::array<QPushButton*, 3> m_backlightButtons{};
    QWidget* m_scrollFrame = nullptr;
    // The scroll speed and pause bars.
    std::array<ReversedScrollBar*, 2> m_hscroll{};
    std::array<QLabel*, 2> m_scrollValues{};
    QCheckBox* m_lateNight = nullptr;
    QPushButton* m_optionsButton = nullptr;
    QPushButton* m_versionButton = nullptr;
    QPushButton* m_previewToggle = nullptr;
    QLabel* m_previewCaption = nullptr;
    PreviewPicture* m_ticketPreview = nullptr;
    QComboBox* m_companyList = nullptr;
    QMenu* m_previewMenu = nullptr;
    QAction* m_copyPreview = nullptr;
};
