#include "app/ui/AppWindows.h"

#include "app/ui/ApplyOptions.h"
#include "app/ui/BoardFirstFrame.h"
#include "board/ui/BoardRun.h"
#include "board/ui/BoardWindow.h"
#include "panel/ui/ControlPanel.h"
#include "panel/ui/PreviewPicture.h"
#include "platform/ui/FramedPlacement.h"
#include "route/core/UserRoutes.h"
#include "settings/core/OptionDefaults.h"
#include "settings/ui/OptionsWindow.h"
#include "settings/ui/PluginPage.h"
#include "sound/ui/SoundChannels.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {

// The broadcast's choice of pre-broadcast sounds, as the options hold it.
Broadcast::SoundChoice broadcastSoundChoice(const Options& options) {
    const Options::BroadcastSounds& sounds = options.sounds.broadcast;
    Broadcast::SoundChoice choice;
    choice.alwaysPlayFixedSound = sounds.always;
    choice.fixedSound = sounds.fixed;
    for (int flag = 0; flag < 3; ++flag)
        choice.flagSounds[flag] = sounds.flagSounds[size_t(flag)];
    choice.synchronous = sounds.synchronous;
    return choice;
}

} // namespace

AppWindows::AppWindows() : AppWindows(Speech{}) {}

AppWindows::AppWindows(Speech speech)
    : m_board(std::make_unique<BoardWindow>()), m_run(std::make_unique<BoardRun>(*m_board)),
      m_optionsHolder(OptionDefaults::design()), m_firstFrame(new BoardFirstFrame(*m_board)) {
    m_run->setPlaySound(SoundChannels::play);
    PluginPage::Panel target;
    target.companyList = [this] { return panel().companyList(); };
    target.resizePreview = [this](QSize size) { panel().ticketPreview()->setPictureSize(size); };
    m_pluginPage = std::make_unique<PluginPage>(std::move(target));
    Broadcast::Dependencies broadcast;
    broadcast.soundChoice = [this] { return broadcastSoundChoice(m_optionsHolder.options()); };
    broadcast.stepStop = [this](int forward) { m_run->stepStop(forward); };
    if (!speech.settingsFile.isEmpty())
        broadcast.speechSettingsFile = std::move(speech.settingsFile);
    broadcast.engineFactory = std::move(speech.engineFactory);
    broadcast.osName = std::move(speech.osName);
    m_broadcast = std::make_unique<Broadcast>(std::move(broadcast));
    QObject::connect(m_broadcast.get(), &Broadcast::englishNamesReady, m_run.get(),
                     [this](const QStringList& names) { m_run->setEnglishNames(names); });
    if (speech.afterFirstFrame)
        holdSpeechUntilFirstFrame(speech.startLimitMs);
    QObject::connect(&m_optionsHolder, &OptionsHolder::changed, m_board.get(),
                     [this] { ApplyOptions::apply(m_optionsHolder.options(), *m_board, panel()); });
    // English turned off leaves the board at once; turned on, it needs the
    // stops of a route and comes with the next route setting.
    QObject::connect(&m_optionsHolder, &OptionsHolder::changed, m_broadcast.get(), [this] {
        if (!m_optionsHolder.options().english.enabled)
            m_broadcast->setEnglishRoute(false, {}, {}, Romaji::Labial::N);
    });
}

void AppWindows::holdSpeechUntilFirstFrame(int limitMs) {
    m_broadcast->holdSpeechStart();
    // After the rest of that frame's round, the first-frame report among it.
    m_firstFrame->whenShown([this] {
        QTimer::singleShot(0, m_broadcast.get(), [this] { m_broadcast->releaseSpeechStart(); });
    });
    // A board that never paints (kept hidden) must not keep the voice away.
    QTimer::singleShot(limitMs, m_broadcast.get(), [this] { m_broadcast->releaseSpeechStart(); });
}

// The panel goes first: its handlers reach into the run, the options and
// the broadcast (which steps the run); the plug-in handlers outlive the
// window whose clicks run them.
AppWindows::~AppWindows() {
    m_panel.reset();
    m_optionsWindow.reset();
    m_pluginPage.reset();
    m_broadcast.reset();
    m_run.reset();
    m_board.reset();
}

OptionsWindow& AppWindows::optionsWindow() {
    if (!m_optionsWindow) {
        m_optionsWindow =
            std::make_unique<OptionsWindow>(m_optionsHolder.edit(), m_customColors, *m_pluginPage);
        m_optionsWindow->setConfirmHook([this] { commitOptions(); });
        // Options confirmed with OK are kept even if the program never
        // reaches its exit (a crash, a power cut).
        QObject::connect(&m_optionsWindow->dialog(), &QDialog::accepted, m_board.get(), [this] {
            if (m_hooks.saveSettings)
                m_hooks.saveSettings();
        });
    }
    return *m_optionsWindow;
}

OptionsDialog& AppWindows::options() {
    return optionsWindow().window();
}

void AppWindows::showRestoredOptions() {
    if (m_optionsWindow)
        m_optionsWindow->showModel();
}

void AppWindows::collectWindowState() {
    m_panelState = panel().panelState();
    m_cellFormats = m_board->cellFormats();
    m_boardPlace = m_board->windowPlace();
}

void AppWindows::commitOptions() {
    m_optionsHolder.commit();
}

ControlPanel& AppWindows::panel() {
    if (!m_panel) {
        m_panel = std::make_unique<ControlPanel>(
            *m_board, *m_run, m_optionsHolder.edit(),
            [this]() -> QDialog& { return optionsWindow().dialog(); }, *m_broadcast);
        m_panel->setOwnChime(UserRoutes::shippedSamples(QStringLiteral(FAREBOARD_SAMPLES)) +
                             QStringLiteral("/sounds/stop-request.wav"));
        ControlPanel::Hooks hooks;
        hooks.saveSettings = [this] {
            if (m_hooks.saveSettings)
                m_hooks.saveSettings();
        };
        m_panel->setHooks(std::move(hooks));
    }
    return *m_panel;
}

void AppWindows::applyStartupDefaults() {
    OptionDefaults::applyStartup(m_optionsHolder.edit());
    m_board->setPanelPicture(m_board->builtInPanel(0));
    m_board->builtInPanel(1) = m_board->builtInPanel(0);
    m_board->builtInPanel(2) = m_board->builtInPanel(0);
    commitOptions();
}

void AppWindows::placeWindowsAtStartPlaces() {
    m_board->move(0, 0);
    // The panel's frame in the bottom right corner of the screen's part for
    // windows, above a task bar there, so it is never taken for off-screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    FramedPlacement::place(panel(), [screen](const QRect& frame) {
        return QPoint(screen.right() + 1 - frame.width(), screen.bottom() + 1 - frame.height());
    });
}

void AppWindows::start() {
    SoundChannels::stopAll();
    m_board->clearFareCells();
    applyStartupDefaults();
    ControlPanel& ctl = panel();
    ctl.show();
    ctl.raise();
    placeWindowsAtStartPlaces();
    m_board->setBoardRegion();
    m_board->update();
    if (m_hooks.loadSettings)
        m_hooks.loadSettings();
    // The saved entry mode says which frame is in front: a list frame behind
    // the keypad frame is not in the first frame, and is made once the
    // board's frame is out, after the rest of that round.
    ctl.makeListFrameIfInFront();
    m_board->show();
    m_firstFrame->whenShown(
        [this] { QTimer::singleShot(0, m_panel.get(), [this] { m_panel->makeListFrame(); }); });
}
