/*
 * Translates the stored options into the form that showing a stop works with. BoardInputs::read
 * copies plain settings across, while infoCell and stepSoundOf turn 0-based selections into
 * 1-based cells and columns. Nothing is kept between calls, so a changed option takes effect at
 * the next read.
 */
#include "board/core/BoardInputs.h"

#include <QtGlobal>

namespace {

// An information digit is shown only while its box is ticked and its cell
// list has a selection (item i is cell i + 1).
FareDisplay::InfoCell infoCell(const Options::InfoDigit& digit) {
    return {digit.shown && digit.cell >= 0, digit.cell + 1};
}

StopStep::SoundOptions stepSoundOf(const Options::StepSounds& step) {
    StopStep::SoundOptions sound;
    sound.always = step.always;
    sound.alwaysFile = step.fixed;
    // A negative column falls back to the first: -1 and 0 both give 1, 4 gives 5.
    sound.flagColumn = qMax(0, step.column) + 1;
    for (size_t flag = 0; flag < 3; ++flag)
        sound.flagFiles[flag] = step.columnSounds[flag];
    return sound;
}

} // namespace

BoardInputs BoardInputs::read(const Options& options, bool lateNight, const QString& ownChime) {
    const Options::InfoDigits& info = options.infoDigits;
    BoardInputs in;
    in.display.lateNight = lateNight;
    in.display.rowNumber = infoCell(info.rowNumber);
    in.display.rowFromZero = info.rowFromZero;
    in.display.ticketNumber = infoCell(info.ticketNumber);
    in.display.routeNumber = infoCell(info.routeNumber);
    in.display.dataColumn = infoCell(info.dataColumn);
    // Needs a column as well as a cell: with info.column at -1 the index below becomes 0, outside
    // Fares(1..150), and only shown being false keeps it from being used.
    in.display.dataColumn.shown = in.display.dataColumn.shown && info.column >= 0;
    in.display.dataColumnIndex = info.column + 1;
    in.prefixMode = options.stopName.tsugiwaMode;
    in.dateChoice = options.ticket.dateChoice();
    in.fixedDate = options.ticket.fixedDate;
    in.previewEnabled = options.ticket.previewInUse;
    in.stepSound = stepSoundOf(options.sounds.step);
    in.synchronousStepSound = options.sounds.step.synchronous;
    in.terminalPrefix = options.terminalPrefix;
    const Options::StopRequest& request = options.stopRequest;
    // When request.chime is off the path stays empty and ownChime is ignored.
    if (request.chime)
        in.stopRequestChime = request.chimeFile.isEmpty() ? ownChime : request.chimeFile;
    in.stopRequestAnnounced = request.announce;
    return in;
}
