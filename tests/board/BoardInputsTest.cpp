// What showing a stop takes from the options, with no window at all: the
// options model and the late-night box are all it needs.

#include "board/core/BoardInputs.h"
#include "support/CaseName.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

struct InputCase {
    const char* name;
    std::function<void(Options&)> set;
    std::function<bool(const BoardRun::Inputs&)> expected;
};

class BoardInputsFromOptions : public ::testing::TestWithParam<InputCase> {};

TEST_P(BoardInputsFromOptions, AreWhatTheOptionsSay) {
    Options options;
    GetParam().set(options);
    EXPECT_TRUE(GetParam().expected(BoardInputs::read(options, false)));
}

INSTANTIATE_TEST_SUITE_P(
    Options, BoardInputsFromOptions,
    ::testing::Values(
        InputCase{"TickedInfoDigitInItsCell",
                  [](Options& o) {
                      o.infoDigits.rowNumber = {true, 4};
                  },
                  [](const BoardRun::Inputs& in) {
                      return in.display.rowNumber.shown && in.display.rowNumber.cell == 5;
                  }},
        InputCase{"TickedInfoDigitWithoutACellIsNotShown",
                  [](Options& o) {
                      o.infoDigits.ticketNumber = {true, -1};
                  },
                  [](const BoardRun::Inputs& in) { return !in.display.ticketNumber.shown; }},
        InputCase{"UntickedInfoDigitIsNotShown",
                  [](Options& o) {
                      o.infoDigits.routeNumber = {false, 3};
                  },
                  [](const BoardRun::Inputs& in) { return !in.display.routeNumber.shown; }},
        InputCase{"DataColumnNeedsItsColumnChosen",
                  [](Options& o) {
                      o.infoDigits.dataColumn = {true, 2};
                      o.infoDigits.column = -1;
                  },
                  [](const BoardRun::Inputs& in) { return !in.display.dataColumn.shown; }},
        InputCase{"DataColumnWithItsColumn",
                  [](Options& o) {
                      o.infoDigits.dataColumn = {true, 2};
                      o.infoDigits.column = 149;
                  },
                  [](const BoardRun::Inputs& in) {
                      return in.display.dataColumn.shown && in.display.dataColumnIndex == 150;
                  }},
        InputCase{"DateRenewedAtEveryPrint", [](Options& o) { o.ticket.dateEveryPrint = true; },
                  [](const BoardRun::Inputs& in) { return in.dateChoice == 0; }},
        InputCase{"DateOfTheRouteSetting", [](Options& o) { o.ticket.dateAtRouteSet = true; },
                  [](const BoardRun::Inputs& in) { return in.dateChoice == 1; }},
        InputCase{"NoDateButtonSelectedIsTheFixedDate",
                  [](Options& o) { o.ticket.fixedDate = QStringLiteral("2024/05/03"); },
                  [](const BoardRun::Inputs& in) {
                      return in.dateChoice == 2 && in.fixedDate == QStringLiteral("2024/05/03");
                  }},
        InputCase{"StepSoundColumnWithoutSelectionIsTheFirst",
                  [](Options& o) {
                      o.sounds.step.chosenByColumn = true;
                      o.sounds.step.column = -1;
                      o.sounds.step.columnSounds[2] = QStringLiteral("3.wav");
                  },
                  [](const BoardRun::Inputs& in) {
                      return !in.stepSound.always && in.stepSound.flagColumn == 1 &&
                             in.stepSound.flagFiles[2] == QStringLiteral("3.wav");
                  }},
        InputCase{"SynchronousStepSound",
                  [](Options& o) {
                      o.sounds.step.always = true;
                      o.sounds.step.synchronous = true;
                      o.sounds.step.fixed = QStringLiteral("chime.wav");
                  },
                  [](const BoardRun::Inputs& in) {
                      return in.stepSound.always && in.synchronousStepSound &&
                             in.stepSound.alwaysFile == QStringLiteral("chime.wav");
                  }},
        InputCase{
            "PrefixModeAndPreview",
            [](Options& o) {
                o.stopName.tsugiwaMode = 2;
                o.ticket.previewInUse = true;
            },
            [](const BoardRun::Inputs& in) { return in.tsugiwaMode == 2 && in.previewEnabled; }}),
    CaseName());

TEST(BoardInputs, LateNightComesFromThePanel) {
    EXPECT_TRUE(BoardInputs::read(Options{}, true).display.lateNight);
    EXPECT_FALSE(BoardInputs::read(Options{}, false).display.lateNight);
}

} // namespace
