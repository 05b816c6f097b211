/*
 * Owns the board, its run, the options window, the plug-in handlers and the control panel, and
 * brings them up in start-up order. The board and the run exist from construction; the others are
 * made at first use, and making the panel makes the options window too. Settings are read and
 * saved through hooks the owner sets.
 */
#include "app/AppWindows.h"

#include "board/BoardRun.h"
#include "board/Form1.h"
#include "panel/ApplyOptions.h"
#include "panel/Backlight.h"
#include "panel/PreviewPicture.h"
#include "panel/frmCtl.h"
#include "settings/OptionDesign.h"
#include "settings/PluginPage.h"
#include "settings/frmOption.h"
#include "sound/mdlSndAPI.h"

#include <QGuiApplication>
#include <QScreen>

using OptionDesign::arrayName;

AppWindows::AppWindows()
    : m_board(std::make_unique<Form1>()), m_run(std::make_unique<BoardRun>(*m_board)) {}

// The panel goes first: its handlers reach into the run and the options.
// The plug-in handlers outlive the options window whose clicks run them.
AppWindows::~AppWindows() {
    m_panel.reset();
    m_options.reset();
    m_pluginPage.reset();
    m_run.reset();
    m_board.reset();
}

frmOption& AppWindows::options() {
    if (!m_options) {
        m_options = std::make_unique<frmOption>();
        Backlight::connectPanelChoice(*m_options);
        // panel() is called when the hook runs, not here, so making the options window does not
        // also make the panel, which itself needs the options.
        m_options->setSetPropHook([this] { ApplyOptions::SetProp(*m_options, *m_board, panel()); });
        PluginPage::Panel target;
        target.companyList = [this] { return panel().Combo1(); };
        target.resizePreview = [this](QSize size) {
            panel().picSeirikenPrev()->setPictureSize(size);
        };
        m_pluginPage = std::make_unique<PluginPage>(*m_options, std::move(target));
    }
    return *m_options;
}

PluginPage& AppWindows::pluginPage() {
    // Called for its side effect: the plug-in page is made together with the options window, and
    // m_pluginPage is null before that.
    options();
    return *m_pluginPage;
}

frmCtl& AppWindows::panel() {
    if (!m_panel) {
        m_panel = std::make_unique<frmCtl>(*m_board, *m_run, options());
        frmCtl::Hooks hooks;
        hooks.saveSettings = [this] {
            // Looked up at each save, so a hook set after the panel was made still counts; an
            // empty one saves nothing.
            if (m_hooks.SaveSettings)
                m_hooks.SaveSettings();
        };
        m_panel->setHooks(std::move(hooks));
    }
    return *m_panel;
}

void AppWindows::ApplyStartupDefaults() {
    frmOption& o = options();
    o.setChecked(QStringLiteral("Check1"), true);
    o.setButtonColor(arrayName("Command5", 0), 0xFFFFFF);
    o.setButtonColor(arrayName("Command5", 1), 0xC0FFC0);
    o.setButtonColor(arrayName("Command5", 2), 0xC0FFC0);
    m_board->setPanelPicture(m_board->imgRes(0));
    m_board->imgRes(1) = m_board->imgRes(0);
    m_board->imgRes(2) = m_board->imgRes(0);
    o.SetProp();
}

void AppWindows::Form_Load() {
    mdlSndAPI::CloseAllSounds();
    m_board->ClearFareCells();
    ApplyStartupDefaults();
    frmCtl& ctl = panel();
    ctl.show();
    ctl.raise();
    m_board->move(0, 0);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize outer = ctl.frameGeometry().size();
    // On a 1920 by 1080 screen, a 400 by 300 frame goes to (1520, 780).
    ctl.move(screen.width() - outer.width(), screen.height() - outer.height());
    m_board->setBoardRegion();
    m_board->update();
    // After the defaults, so that stored values replace them, and before the board is shown.
    if (m_hooks.LoadSettings)
        m_hooks.LoadSettings();
    m_board->show();
}
