#include "app/ui/DemoProfile.h"

#include "app/ui/AppSession.h"
#include "app/ui/AppWindows.h"
#include "panel/ui/ControlPanel.h"
#include "panel/ui/ReversedScrollBar.h"
#include "platform/ui/MessageBox.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Colours are 0x00BBGGRR.
constexpr quint32 black = 0x000000;
constexpr quint32 unlitSegment = 0x0C1430; // red 48, green 20, blue 12
constexpr quint32 litSegment = 0x1450FF;   // red 255, green 80, blue 20
constexpr quint32 amberDot = 0x00B0FF;     // red 255, green 176, blue 0

void wireSounds(Options::Sounds& sounds) {
    sounds.routeSet = QStringLiteral("sounds/route.wav");
    // One stop-change sound, and the fares change while it plays.
    sounds.step.always = true;
    sounds.step.chosenByColumn = false;
    sounds.step.synchronous = false;
    sounds.step.asynchronous = true;
    sounds.step.fixed = QStringLiteral("sounds/stop.wav");
    // A chime by the broadcast's flag, and the voice after the chime.
    sounds.broadcast.always = false;
    sounds.broadcast.chosenByFlag = true;
    sounds.broadcast.synchronous = true;
    sounds.broadcast.asynchronous = false;
    for (int flag = 1; flag <= 3; ++flag)
        sounds.broadcast.flagSounds[size_t(flag - 1)] =
            QStringLiteral("sounds/chime%1.wav").arg(flag);
}

void ledLook(Options& options) {
    options.digit = {black, unlitSegment, litSegment};
    options.stopName.backColor = black;
    options.stopName.foreColor = amberDot;
    options.stopName.tsugiwaColor = amberDot;
    options.stopName.fontMode = 0;
    // The built-in panel's plate beside the sign reads 次は: a second one on
    // the sign would say it twice.
    options.stopName.tsugiwaMode = 0;
    options.stopName.tsugiwaFontMode = 0;
}

void ticket(Options& options) {
    options.ticket.previewInUse = true;
    options.ticket.pluginFile = QStringLiteral("plugins/barcode.4SP");
    // A fixed text, so the profile does not change with the day it is made.
    options.ticket.fixedDate = QStringLiteral("2025/04/01");
}

// Visitors hear each stop in English too, and the sign shows its name in
// Latin letters for one pass after each Japanese one.
void english(Options& options) {
    options.english.enabled = true;
    options.english.signSwitch = 0;
}

} // namespace

namespace DemoProfile {

void apply(AppWindows& windows) {
    Options& options = windows.optionsModel();
    wireSounds(options.sounds);
    ledLook(options);
    ticket(options);
    // A stop request is answered as on a real bus: the chime, then the voice.
    options.stopRequest.announce = true;
    english(options);
    windows.commitOptions();
    ControlPanel& panel = windows.panel();
    panel.scrollBar(0)->setBarValue(scrollSpeed);
    panel.scrollBar(1)->setBarValue(scrollPause);
}

bool write(const QString& file) {
    QFile::remove(file); // start from the design defaults, not an older profile
    bool failed = false;
    MessageBox::setHandler([&failed](const MessageBox::Request&) {
        failed = true;
        return MessageBox::Answer::Ok;
    });
    {
        AppSession session(file);
        session.start();
        apply(session.windows());
        session.saveSettings();
    }
    MessageBox::setHandler({});
    return !failed && QFileInfo(file).isFile();
}

} // namespace DemoProfile
