/*
 * Builds the starting Options in two layers: design fills a fresh object group by group through
 * the local helpers, and applyStartup then overwrites the ticket-number visibility and colours in
 * an object it is given. Fields not assigned here keep the initial values of Options itself.
 */
#include "settings/core/OptionDefaults.h"

#include "platform/core/Clock.h"

namespace OptionDefaults {

namespace {

void ticketNumbers(Options::TicketNumbers& t) {
    t.shown = true;
    t.colors = {0x008000, 0x00C000, 0xC0FFC0};
    t.scheme = 0;
}

void panelPictures(Options::PanelPictures& p) {
    p.automatic = true;
    p.builtIn = {true, true, true};
}

void infoDigits(Options::InfoDigits& d) {
    for (Options::InfoDigit* digit : {&d.rowNumber, &d.ticketNumber, &d.routeNumber, &d.dataColumn})
        digit->cell = 0;
    d.column = 0;
}

// The three lists of the sign have no selection until a settings file
// gives one.
void stopName(Options::StopName& s) {
    // Colours are 0x00BBGGRR in the settings file, so 0x00FFFF is full red and green: yellow.
    s.backColor = 0x808080;
    s.foreColor = 0x00FFFF;
    s.tsugiwaColor = 0x00FFFF;
}

// Sets just the selected button of each group; nothing here clears its partner.
void sounds(Options::Sounds& s) {
    s.step.always = true;
    s.step.asynchronous = true;
    s.step.column = 0;
    s.broadcast.always = true;
    s.broadcast.synchronous = true;
}

} // namespace

Options design() {
    Options o;
    ticketNumbers(o.ticketNumbers);
    panelPictures(o.panelPictures);
    o.digit = {0x808080, 0x969696, 0x72D2F8};
    infoDigits(o.infoDigits);
    stopName(o.stopName);
    o.english.signSwitch = 0;
    // A list position, not a number of seconds: 4 is the fifth of 30 entries in OptionFields.
    o.english.signSeconds = 4;
    sounds(o.sounds);
    o.ticket.dateEveryPrint = true;
    o.ticket.fixedDate = Clock::today().toString(QStringLiteral("yyyy/MM/dd"));
    o.stopRequest.chime = true;
    o.chromaKey.color = 0x00FF00; // green
    o.chromaKey.unlitSegments = 0;
    return o;
}

void applyStartup(Options& options) {
    options.ticketNumbers.shown = true;
    options.ticketNumbers.colors = {0xFFFFFF, 0xC0FFC0, 0xC0FFC0};
}

} // namespace OptionDefaults
