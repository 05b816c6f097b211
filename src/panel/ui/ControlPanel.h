#pragma once

#include "board/ui/BoardRun.h"
#include "panel/core/KeypadEntry.h"
#include "panel/ui/RouteSetting.h"
#include "settings/core/Options.h"
#include "settings/core/PanelState.h"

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

    using PlaySound = std::function<void(const QString& file, const QString& suffix,
                                         int synchronous, int pauseMs)>;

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
    // and drives the broadcast `tape` through its block; all of them
    // outlive it.
    ControlPanel(BoardWindow& board, BoardRun& run, const Options& options,
                 std::function<QDialog&()> optionsWindow, Broadcast& tape,
                 QWidget* parent = nullptr);
    ~ControlPanel() override;

    void setHooks(Hooks hooks);

    // -- the public methods other windows call --
    void showStop(int row);
    void setRouteFromEntry(int entry);
    // The same route setting as a "リセット", for a request from outside the
    // panel: the texts show on the keypad's displays as if typed there (the
    // caller passes only what KeypadEntry::typable takes), and its message
    // box opens without waiting for the operator, so the caller learns the
    // outcome at once.
    RouteSetting::Outcome setRouteFromOutside(const QString& route, const QString& section);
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

    // -- the controls, by their design names --
    EntryFrame* entryFrame(int index) const { return m_frame1.at(size_t(index)); }
    DigitList* routeDigitList(int index) const { return m_list2.at(size_t(index)); }
    DigitList* sectionDigitList(int index) const { return m_list3.at(size_t(index)); }
    QLabel* keypadDisplay(int index) const { return m_label2.at(size_t(index)); }
    QPushButton* keypadKey(int index) const { return m_keys.at(size_t(index)); }
    QPushButton* resetButton(int index) const { return m_command1.at(size_t(index)); }
    // "表示消去", the push button `Check1` that holds the board blank.
    QPushButton* displayClearButton() const { return m_displayClear; }
    QPushButton* stepButton(int index) const { return m_command2.at(size_t(index)); }
    BroadcastControls* broadcastControls() const { return m_tape; }
    QGroupBox* backlightGroup() const { return m_frame2; }
    QPushButton* backlightButton(int index) const { return m_option4.at(size_t(index)); }
    QWidget* scrollFrame() const { return m_frame6; }
    ReversedScrollBar* scrollBar(int index) const { return m_hscroll.at(size_t(index)); }
    QLabel* scrollValueLabel(int index) const { return m_label1.at(size_t(index)); }
    QCheckBox* lateNightBox() const { return m_check2; }
    QPushButton* optionsButton() const { return m_command4; }
    QPushButton* versionButton() const { return m_command8; }
    // ">>" / "<<", the push button `Check4` that opens the ticket preview.
    QPushButton* previewToggle() const { return m_previewToggle; }
    QLabel* previewCaption() const { return m_label4; }
    PreviewPicture* ticketPreview() const { return m_picSeirikenPrev; }
    QComboBox* companyList() const { return m_combo1; }
    QMenu* previewMenu() const { return m_mnuHide; }
    QAction* copyPreviewAction() const { return m_mnuHideCopy; }

    const KeypadEntry& keypad() const { return m_keypad; }

    // Asks the exit question; on Yes shuts the program down (the settings
    // are saved) and returns true.
    bool requestExit();
    // The same shutdown without the question, for an end the operator
    // cannot be asked about (a logout, a signal). Runs once; later calls and
    // a later confirmed exit do nothing.
    void endWithoutAsking();

    // The version box text for this executable.
    QString versionText() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildListFrame();
    void buildKeypadFrame();
    void buildRunControls();
    void buildBacklight();
    void buildScrollFrame();
    void buildButtons();
    void buildPreview();
    void connectRun();
    void load();

    void play(const QString& file);
    void CommandButton1_Click(int index);
    void HScroll1_Change();
    void Command4_Click();
    void Command8_Click();
    void Check4_Click();
    // Where the client area is with the preview closed.
    QPoint ownPlace() const;
    void placeFrom(QPoint ownClient);
    void MnuHideCopy_Click();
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
    bool m_postRouteMessages = false;

    std::array<EntryFrame*, 2> m_frame1{};
    std::array<DigitList*, 5> m_list2{};
    std::array<DigitList*, 3> m_list3{};
    std::array<QLabel*, 3> m_label2{};
    std::array<QPushButton*, 12> m_keys{};
    std::array<QPushButton*, 2> m_command1{};
    QPushButton* m_displayClear = nullptr;
    std::array<QPushButton*, 2> m_command2{};
    BroadcastControls* m_tape = nullptr;
    QGroupBox* m_frame2 = nullptr;
    std::array<QPushButton*, 3> m_option4{};
    QWidget* m_frame6 = nullptr;
    std::array<ReversedScrollBar*, 2> m_hscroll{};
    std::array<QLabel*, 2> m_label1{};
    QCheckBox* m_check2 = nullptr;
    QPushButton* m_command4 = nullptr;
    QPushButton* m_command8 = nullptr;
    QPushButton* m_previewToggle = nullptr;
    QLabel* m_label4 = nullptr;
    PreviewPicture* m_picSeirikenPrev = nullptr;
    QComboBox* m_combo1 = nullptr;
    QMenu* m_mnuHide = nullptr;
    QAction* m_mnuHideCopy = nullptr;
};
