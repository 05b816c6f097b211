#include "app/DemoProfile.h"

#include "app/AppSession.h"
#include "app/AppWindows.h"
#include "panel/ReversedScrollBar.h"
#include "panel/frmCtl.h"
#include "platform/MessageBox.h"
#include "settings/OptionDesign.h"
#include "settings/frmOption.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>

using OptionDesign::arrayName;

namespace {

// Colours are 0x00BBGGRR.
constexpr quint32 black = 0x000000;
constexpr quint32 unlitSegment = 0x0C1430; // red 48, green 20, blue 12
constexpr quint32 litSegment = 0x1450FF;   // red 255, green 80, blue 20
constexpr quint32 amberDot = 0x00B0FF;     // red 255, green 176, blue 0

void wireSounds(frmOption& o) {
    o.setText(arrayName("txtSelectSound", 0), QStringLiteral("sounds/route.wav"));
    o.setChecked(arrayName("Option2", 0), true); // one stop-change sound
    o.setChecked(arrayName("Option6", 1), true); // fares change while it plays
    o.setText(arrayName("txtSelectSound", 7), QStringLiteral("sounds/stop.wav"));
    o.setChecked(arrayName("Option2", 3), true); // chime by the broadcast's flag
    o.setChecked(arrayName("Option7", 0), true); // the voice after the chime
    for (int flag = 1; flag <= 3; ++flag)
        o.setText(arrayName("txtSelectSound", 3 + flag),
                  QStringLiteral("sounds/chime%1.wav").arg(flag));
}

void ledLook(frmOption& o) {
    o.setButtonColor(arrayName("Command8", 0), black);
    o.setButtonColor(arrayName("Command8", 1), unlitSegment);
    o.setButtonColor(arrayName("Command8", 2), litSegment);
    o.setButtonColor(arrayName("Command9", 0), black);
    o.setButtonColor(arrayName("Command9", 1), amberDot);
    o.setButtonColor(arrayName("Command9", 2), amberDot);
    o.setListIndex(QStringLiteral("Combo3"), 0);
    o.setListIndex(QStringLiteral("Combo6"), 1); // "次は" with a small "は"
    o.setListIndex(QStringLiteral("Combo5"), 0);
}

void ticketAndStopNumber(frmOption& o) {
    o.setChecked(QStringLiteral("chkUseSeiriPrev"), true);
    o.setText(QStringLiteral("txtSeiriPlgDir"), QStringLiteral("plugins/barcode.4SP"));
    // A fixed text, so the profile does not change with the day it is made.
    o.setText(QStringLiteral("Label10"), QStringLiteral("2025/04/01"));
    o.setChecked(arrayName("Check3", 0), true);
    o.setListIndex(arrayName("Combo4", 0), DemoProfile::stopNumberCell - 1);
}

} // namespace

namespace DemoProfile {

void apply(AppWindows& windows) {
    frmOption& o = windows.options();
    wireSounds(o);
    ledLook(o);
    ticketAndStopNumber(o);
    o.SetProp();
    frmCtl& panel = windows.panel();
    panel.HScroll1(0)->setBarValue(scrollSpeed);
    panel.HScroll1(1)->setBarValue(scrollPause);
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
