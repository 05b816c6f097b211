// What showing a stop takes from the options, with no window at all: the
// options model and the late-night box are all it needs.

#include "board/core/BoardInputs.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

// One information digit as the options hold it, and what the board makes of
// it. A cell of 0 leaves the cell unchecked (it is not shown anyway); a
// data-column index of 0 leaves the index unchecked.
struct InfoDigitCase {
    const char* name;
    // A pointer to member picks the digit under test, so one test body serves all the digits; the
    // cell member below picks its counterpart in the display options the same way.
    Options::InfoDigit Options::InfoDigits::*digit;
    // The tick, then the chosen cell as a list index counted from 0, with -1 for no cell chosen.
    Options::InfoDigit set;
    // The list index of the data column, again from 0 with -1 for none. It is set in every case,
    // but only the data column digit depends on it.
    int column;
    FareDisplay::InfoCell FareDisplay::Options::*cell;
    bool shown;
    int shownCell;
    int dataColumnIndex;
};

class InfoDigitsFromOptions : public ::testing::TestWithParam<InfoDigitCase> {};

// Puts one digit into otherwise default options, reads them with the late-night box off, and looks
// only at the matching cell of the result.
TEST_P(InfoDigitsFromOptions, AreWhatTheOptionsSay) {
    const InfoDigitCase& c = GetParam();
    Options options;
    options.infoDigits.*c.digit = c.set;
    options.infoDigits.column = c.column;
    const BoardInputs in = BoardInputs::read(options, false);
    // The parentheses are needed because .* binds more loosely than the dot: without them the
    // compiler would look for shown in the member pointer itself.
    EXPECT_EQ((in.display.*c.cell).shown, c.shown);
    if (c.shownCell != 0) {
        EXPECT_EQ((in.display.*c.cell).cell, c.shownCell);
    }
    if (c.dataColumnIndex != 0) {
        EXPECT_EQ(in.display.dataColumnIndex, c.dataColumnIndex);
    }
}

using Info = Options::InfoDigits;
using Display = FareDisplay::Options;

// The options count from 0 and the display from 1, so cell index 4 is expected as cell 5 and
// column index 149 as column 150. A tick alone is not enough: an index of -1 for the cell hides
// the digit, and the data column is hidden as well when its column is -1, even with cell index 2
// chosen.
INSTANTIATE_TEST_SUITE_P(Options, InfoDigitsFromOptions,
                         ::testing::Values(InfoDigitCase{"TickedInfoDigitInItsCell",
                                                         &Info::rowNumber,
                                                         {true, 4},
                                                         -1,
                                                         &Display::rowNumber,
                                                         true,
                                                         5,
                                                         0},
                                           InfoDigitCase{"TickedInfoDigitWithoutACellIsNotShown",
                                                         &Info::ticketNumber,
                                                         {true, -1},
                                                         -1,
                                                         &Display::ticketNumber,
                                                         false,
                                                         0,
                                                         0},
                                           InfoDigitCase{"UntickedInfoDigitIsNotShown",
                                                         &Info::routeNumber,
                                                         {false, 3},
                                                         -1,
                                                         &Display::routeNumber,
                                                         false,
                                                         0,
                                                         0},
                                           InfoDigitCase{"DataColumnNeedsItsColumnChosen",
                                                         &Info::dataColumn,
                                                         {true, 2},
                                                         -1,
                                                         &Display::dataColumn,
                                                         false,
                                                         0,
                                                         0},
                                           InfoDigitCase{"DataColumnWithItsColumn",
                                                         &Info::dataColumn,
                                                         {true, 2},
                                                         149,
                                                         &Display::dataColumn,
                                                         true,
                                                         0,
                                                         150}),
                         CaseName());

// The three date buttons of the ticket page and the fixed date.
struct DateCase {
    const char* name;
    bool everyPrint;
    bool atRouteSet;
    const char* fixedDate;
    // 0 renews the date at every print, 1 keeps the date of the route setting, and 2, when neither
    // button is on, uses the fixed date.
    int dateChoice;
};

class TicketDateFromOptions : public ::testing::TestWithParam<DateCase> {};

TEST_P(TicketDateFromOptions, IsWhatTheOptionsSay) {
    const DateCase& c = GetParam();
    Options options;
    options.ticket.dateEveryPrint = c.everyPrint;
    options.ticket.dateAtRouteSet = c.atRouteSet;
    options.ticket.fixedDate = QString::fromUtf8(c.fixedDate);
    const BoardInputs in = BoardInputs::read(options, false);
    EXPECT_EQ(in.dateChoice, c.dateChoice);
    // The fixed date is handed on as it is, whichever choice is made; the first two cases expect
    // it empty.
    EXPECT_EQ(in.fixedDate, QString::fromUtf8(c.fixedDate));
}

// The fixed date has no flag of its own in the options: it follows from the other two both being
// off.
INSTANTIATE_TEST_SUITE_P(Options, TicketDateFromOptions,
                         ::testing::Values(DateCase{"DateRenewedAtEveryPrint", true, false, "", 0},
                                           DateCase{"DateOfTheRouteSetting", false, true, "", 1},
                                           DateCase{"NoDateButtonSelectedIsTheFixedDate", false,
                                                    false, "2024/05/03", 2}),
                         CaseName());

// The stop-change sound: always one file, or by a flag column (an unchosen
// column is the first), played with or without waiting for it.
struct StepSoundCase {
    const char* name;
    bool always;
    bool chosenByColumn;
    bool synchronous;
    const char* fixed;
    // A list index from 0, with -1 for no selection.
    int column;
    const char* thirdFlagSound;
    // Counted from 1, unlike the column it is derived from.
    int flagColumn;
};

class StepSoundFromOptions : public ::testing::TestWithParam<StepSoundCase> {};

// Fills the step-sound options from the case and checks that the file names and the two flags
// arrive unchanged, while the column is renumbered.
TEST_P(StepSoundFromOptions, IsWhatTheOptionsSay) {
    const StepSoundCase& c = GetParam();
    Options options;
    options.sounds.step.always = c.always;
    options.sounds.step.chosenByColumn = c.chosenByColumn;
    options.sounds.step.synchronous = c.synchronous;
    options.sounds.step.fixed = QString::fromUtf8(c.fixed);
    options.sounds.step.column = c.column;
    // The sounds are indexed from 0, so the third flag's file is at index 2 both here and in the
    // result. Setting a slot other than the first would expose files shifted by one.
    options.sounds.step.columnSounds[2] = QString::fromUtf8(c.thirdFlagSound);
    const BoardInputs in = BoardInputs::read(options, false);
    EXPECT_EQ(in.stepSound.always, c.always);
    EXPECT_EQ(in.synchronousStepSound, c.synchronous);
    EXPECT_EQ(in.stepSound.alwaysFile, QString::fromUtf8(c.fixed));
    EXPECT_EQ(in.stepSound.flagColumn, c.flagColumn);
    EXPECT_EQ(in.stepSound.flagFiles[2], QString::fromUtf8(c.thirdFlagSound));
}

// Both cases leave the column at -1 and expect flag column 1. A plain step from 0-based to 1-based
// would give 0, so the missing selection has to be raised to the first column. The second case
// expects the same although its sound is always the one fixed file.
INSTANTIATE_TEST_SUITE_P(
    Options, StepSoundFromOptions,
    ::testing::Values(StepSoundCase{"StepSoundColumnWithoutSelectionIsTheFirst", false, true, false,
                                    "", -1, "3.wav", 1},
                      StepSoundCase{"SynchronousStepSound", true, false, true, "chime.wav", -1, "",
                                    1}),
    CaseName());

// The mode number passes through unchanged, without the shift by one that cells and columns get.
TEST(BoardInputs, PrefixModeAndPreview) {
    Options options;
    options.stopName.tsugiwaMode = 2;
    options.ticket.previewInUse = true;
    const BoardInputs in = BoardInputs::read(options, false);
    EXPECT_EQ(in.prefixMode, 2);
    EXPECT_TRUE(in.previewEnabled);
}

// Both calls read default options, so the difference in the result can come only from the second
// argument.
TEST(BoardInputs, LateNightComesFromThePanel) {
    EXPECT_TRUE(BoardInputs::read(Options{}, true).display.lateNight);
    EXPECT_FALSE(BoardInputs::read(Options{}, false).display.lateNight);
}

} // namespace
