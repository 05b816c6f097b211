/*
 * Sets routes on the panel through the digit lists or the keypad and checks the whole chain behind
 * the reset buttons: sound, broadcast data, fare file, lamp test, board, sign and step buttons.
 * Route files are written, renamed or removed in the fixture's folder first, then the keys are
 * pressed and the reset button takes the entry over. A route that cannot be set must show one
 * message and leave the run as it was, whether or not a route was set before. The fixture records
 * sounds, message boxes and lamp waits, and its duringLamp hook lets a test look at the windows in
 * the middle of the lamp test. Speech engines are swapped through speechFactory before
 * startSpeech() is called.
 */
#include "PanelFixture.h"
#include "RecordingSpeech.h"
#include "board/core/FareFile.h"
#include "board/core/FareTable.h"
#include "board/core/FareTableError.h"
#include "controls/digit/ui/DigitCell.h"
#include "controls/stopname/ui/StopNameSign.h"
#include "panel/ui/DigitList.h"
#include "sound/core/SpeechEngine.h"
#include "sound/ui/Broadcast.h"
#include "sound/ui/BroadcastControls.h"
#include "support/CaseName.h"
#include "support/NamedPipe.h"
#include "support/OptionsDialogProbe.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <utility>

namespace {

// Builds a stop that has the same fare in all 40 cells, which are counted from 1. Tests that must
// tell cells apart overwrite the fares afterwards.
FareRecord stop(const QString& name, int16_t fare) {
    FareRecord record;
    record.StopName = name;
    record.TicketNumber = 1;
    for (int k = 1; k <= 40; ++k)
        record.fare(k) = fare;
    return record;
}

class RouteSetting : public PanelFixture {
protected:
    // Selects `digit` in a digit list by clicking it and stepping with the
    // arrow key, as an operator would.
    void choose(DigitList* list, int digit) {
        // The click selects "0" only while the list still shows its first item, and each Down then
        // adds one. Call it on a list that has not been moved yet, or the count starts from
        // another digit.
        clickPanelAt(list->mapTo(&panel(), QPoint(4, list->height() / 2)));
        for (int i = 0; i < digit; ++i)
            QTest::keyClick(list, Qt::Key_Down);
    }
    // The route needs five digits and the section three, leading zeros included, because at() does
    // not accept an index past the end. "00012" leaves the first three lists on 0 and steps the
    // last two to 1 and 2.
    void enterOnLists(const QString& route, const QString& section) {
        for (int i = 0; i < 5; ++i)
            choose(panel().routeDigitList(i), route.at(i).digitValue());
        for (int i = 0; i < 3; ++i)
            choose(panel().sectionDigitList(i), section.at(i).digitValue());
    }
    // Takes over what was typed on the keypad. The lists have their own button, number 0.
    void resetKeypad() { QTest::mouseClick(panel().resetButton(1), Qt::LeftButton); }
};

TEST_F(RouteSetting, ListsOpenTheRouteWithoutZerosAndStartAtTheSection) {
    enterOnLists(QStringLiteral("00012"), QStringLiteral("003"));
    // Choosing the digits has already played sounds. Clearing them makes the first entry below the
    // one that the reset button plays.
    sounds.clear();
    QTest::mouseClick(panel().resetButton(0), Qt::LeftButton);

    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(sounds.value(0), QStringLiteral("route.wav S1 0"));
    // The text keeps its zeros as entered; they are dropped just for finding the fare file.
    EXPECT_EQ(run().state().RouteText, QStringLiteral("00012"));
    // The index counts from 0 and the section from 1, so section 3 gives index 2.
    EXPECT_EQ(run().state().StopIndex, 2);
    EXPECT_EQ(run().state().StopCount, 15);
    EXPECT_EQ(seen(1), QStringLiteral("    ")); // below the section: the lamp test's 0
    EXPECT_EQ(seen(3), QStringLiteral(" 170")); // row 3 of route 12
    EXPECT_TRUE(signShows(QStringLiteral("中央通り"),
                          OptionsDialogProbe(options()).listIndex(QStringLiteral("Combo6"))));
    EXPECT_TRUE(panel().stepButton(1)->isEnabled());
    EXPECT_TRUE(panel().displayClearButton()->isEnabled());
    // From row 3 twelve steps lead to 3 + 12 = 15, the last row of the route.
    for (int i = 0; i < 12; ++i)
        QTest::mouseClick(panel().stepButton(1), Qt::LeftButton);
    EXPECT_EQ(run().state().currentRow(), 15); // the last stop, no further
}

TEST_F(RouteSetting, ListItemsShowTheirDigitInTheVisiblePart) {
    DigitList* list = panel().routeDigitList(3);
    // Only the leftmost 12 pixels of the list are compared, so a digit drawn further right would
    // leave both pictures equal and fail the test.
    const QRect visible(list->mapTo(&panel(), QPoint(0, 0)), QSize(12, list->height()));
    choose(list, 1);
    const QImage one = panel().grab(visible).toImage();
    QTest::keyClick(list, Qt::Key_Down);
    const QImage two = panel().grab(visible).toImage();
    EXPECT_EQ(list->selectedDigit(), QStringLiteral("2"));
    EXPECT_NE(one, two);
    // A wheel step back shows and selects "1" again.
    QWheelEvent wheel(QPointF(4, 8), list->mapToGlobal(QPointF(4, 8)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Scroll areas receive wheel events on their viewport, so the event goes there. An angle of
    // 120 is one notch, turned upwards.
    QCoreApplication::sendEvent(list->viewport(), &wheel);
    EXPECT_EQ(list->selectedDigit(), QStringLiteral("1"));
    // The selected digit alone could be right while the list shows another one; the equal picture
    // proves that both went back together.
    EXPECT_EQ(panel().grab(visible).toImage(), one);
}

TEST_F(RouteSetting, KeypadWithAnEmptyRouteOpensRouteZero) {
    // Without the route key the 1 goes to the section, so the route stays empty when the entry is
    // taken over.
    pressKeys({1});
    resetKeypad();
    // The expected text comes from the same message() the panel uses. The test thus fixes which
    // failure is reported and not its wording.
    const QString missing = FareLoadResult{FareLoadResult::Outcome::FileMissing, {}}.message();
    EXPECT_EQ(boxes, QStringList{missing});
    // A missing fare file is noticed before the lamp test, so the lamps must not have been lit.
    EXPECT_TRUE(lampWaits.isEmpty());
    EXPECT_FALSE(panel().stepButton(1)->isEnabled());
}

struct SectionCase {
    std::string name;
    // Pressed one by one after the section key. An empty list leaves the section blank.
    std::vector<int> keys;
    int section;
};

class SectionClamp : public RouteSetting, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(SectionClamp, SectionTextIsClamped) {
    // A route as long as the table, so that every clamped section loads.
    writeRoute(QStringLiteral("12"), std::vector<FareRecord>(301, stop(QStringLiteral("A"), 1)));
    pressKeys({KeypadEntry::sectionKey});
    for (int key : GetParam().keys)
        pressKeys({key});
    pressKeys({KeypadEntry::routeKey, 1, 2});
    resetKeypad();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(run().state().Section, GetParam().section);
    // Typing 450 gives section 300 and index 299. The route has 301 rows because a section has to
    // lie below the number of stops to load, as the failure with two stops further down also
    // shows.
    EXPECT_EQ(run().state().StopIndex, GetParam().section - 1);
}

INSTANTIATE_TEST_SUITE_P(Keypad, SectionClamp,
                         ::testing::Values(SectionCase{"ZerosCountAsOne", {0, 0, 0}, 1},
                                           SectionCase{"EmptyCountsAsOne", {}, 1},
                                           SectionCase{"AboveTheTableIs300", {4, 5, 0}, 300}),
                         CaseName());

// Each way the route setting can fail, with the message it shows; only the
// late-night overflow is found after the lamp test.
enum class Failure { FileMissing, ZeroCount, SectionBeyondData, DamagedFile, LateNightOverflow };

struct FailureCase {
    std::string name;
    Failure failure;
    // Tells whether the failure shows up late enough for the lamp test to have run already.
    bool lampTestRan;
};

// One table feeds both failure suites. A new entry also needs a branch in arrange() and one in
// expected().
const std::vector<FailureCase> failureCases = {
    {"FileMissing", Failure::FileMissing, false},
    {"ZeroCount", Failure::ZeroCount, false},
    {"SectionBeyondData", Failure::SectionBeyondData, false},
    {"DamagedFile", Failure::DamagedFile, false},
    {"LateNightOverflow", Failure::LateNightOverflow, true}};

// The length is given because the bytes include a zero, at which a plain string constructor would
// stop. arrange() writes these same bytes and expected() parses them, so both must use this one
// constant.
const QByteArray damaged("\x05\x00\x01", 3);

class RouteFailure : public RouteSetting, public ::testing::WithParamInterface<FailureCase> {
protected:
    // Prepares route 12 so that setting it fails in the given way. Most branches replace its file,
    // so a caller who wants the failure under another number has to move the file afterwards.
    void arrange(Failure failure) {
        switch (failure) {
        case Failure::FileMissing:
            QFile::remove(dir.filePath(QStringLiteral("12.hy3")));
            break;
        case Failure::ZeroCount:
            writeRoute(QStringLiteral("12"), {});
            break;
        // Two stops are enough for both suites: they ask for section 2 and section 3, and section
        // 2 is already refused on a route of two stops.
        case Failure::SectionBeyondData:
            writeRoute(QStringLiteral("12"),
                       {stop(QStringLiteral("A"), 1), stop(QStringLiteral("B"), 2)});
            break;
        case Failure::DamagedFile:
            dir.write(QStringLiteral("12.hy3"), damaged);
            break;
        // The fare itself fits, but late night doubles it: 20000 * 2 = 40000 is above 32767, the
        // largest 16-bit fare. The box stays checked, so it also doubles the fares of any route
        // set later in the same test.
        case Failure::LateNightOverflow:
            writeRoute(QStringLiteral("12"),
                       std::vector<FareRecord>(5, stop(QStringLiteral("A"), 20000)));
            panel().lateNightBox()->setChecked(true);
            break;
        }
    }

    static QString expected(Failure failure) {
        using Outcome = FareLoadResult::Outcome;
        switch (failure) {
        case Failure::FileMissing:
            return FareLoadResult{Outcome::FileMissing, {}}.message();
        case Failure::ZeroCount:
            return FareLoadResult{Outcome::ZeroCount, {}}.message();
        case Failure::SectionBeyondData:
            return FareLoadResult{Outcome::SectionBeyondData, {}}.message();
        // The message of a damaged file comes from the parser, so the same bytes are parsed here
        // to get it. The braces give the local variable its own scope within the switch.
        case Failure::DamagedFile: {
            QString error;
            FareFile::parse(damaged, &error);
            return error;
        }
        case Failure::LateNightOverflow:
            return FareTableError(FareTableError::Kind::Overflow).description();
        }
        return {};
    }
};

// The sound is part of pressing the button and not a sign of success, so it must come first even
// when the route is then refused.
TEST_P(RouteFailure, ShowsItsMessageAfterTheSound) {
    arrange(GetParam().failure);
    pressKeys({KeypadEntry::sectionKey, 2, KeypadEntry::routeKey, 1, 2});
    sounds.clear();
    resetKeypad();
    EXPECT_EQ(sounds.value(0), QStringLiteral("route.wav S1 0"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], expected(GetParam().failure));
    EXPECT_TRUE(requests[0].title.isEmpty());
    EXPECT_EQ(requests[0].buttons, MessageBox::Buttons::Ok);
    EXPECT_EQ(!lampWaits.isEmpty(), GetParam().lampTestRan);
    // No route was set before: stepping stays locked whatever the failure.
    EXPECT_FALSE(panel().stepButton(1)->isEnabled());
    EXPECT_FALSE(panel().stepButton(0)->isEnabled());
    EXPECT_TRUE(run().state().RouteText.isEmpty());
    // Nothing of the refused route may be left in the state, neither its number nor its count of
    // stops, even when the lamp test had already run.
    EXPECT_EQ(run().state().StopCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Messages, RouteFailure, ::testing::ValuesIn(failureCases), CaseName());

// A named pipe where route 99's fare file would be: the route is refused at
// once with the fare file's message instead of the window waiting for ever
// in open(). The case is set free and fails if it waits.
TEST_F(RouteSetting, APipeInPlaceOfTheFareFileIsRefusedWithoutWaiting) {
    const NamedPipe pipe(dir.filePath(QStringLiteral("99.hy3")));
    ASSERT_TRUE(pipe.made());
    pressKeys({KeypadEntry::routeKey, 9, 9});
    // The click runs inside finishesAlone(), whose result tells whether it came back without help.
    // The checks after it can therefore run even if the window had waited.
    EXPECT_TRUE(pipe.finishesAlone([this] { resetKeypad(); })) << "the window thread waited";
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QDir::toNativeSeparators(pipe.path()))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("通常のファイルではありません")))
        << boxes[0].toStdString();
    EXPECT_TRUE(run().state().RouteText.isEmpty());
    EXPECT_FALSE(panel().stepButton(1)->isEnabled());
}

// Route 12 (fare of cell c at row r: 10 r + c) is set and one stop on; then
// route 13 fails. The run must go on with route 12 as if nothing happened.
class FailedRouteKeepsTheRun : public RouteFailure {
protected:
    // Fares differ from row to row in the same cell, by 10 each time. A board left on the wrong
    // stop therefore shows a wrong number: cell 1 reads 21 at row 2 and 31 at row 3.
    static std::vector<FareRecord> countingRoute(int stops) {
        std::vector<FareRecord> records;
        for (int r = 1; r <= stops; ++r) {
            FareRecord record = stop(QStringLiteral("停留所%1").arg(r), 0);
            for (int c = 1; c <= 40; ++c)
                record.fare(c) = static_cast<int16_t>(10 * r + c);
            records.push_back(record);
        }
        return records;
    }
    // What cell `cell` shows at row `row` of route 12.
    QString fareSeen(int row, int cell) {
        // Gives the text as the cell shows it, padded to four places: row 2, cell 1 is "  21", or
        // "  42" when the late-night failure has left its box checked.
        const int fare = (10 * row + cell) * (panel().lateNightBox()->isChecked() ? 2 : 1);
        return QString::number(fare).rightJustified(4);
    }
};

TEST_P(FailedRouteKeepsTheRun, SteppingContinuesThePreviousRoute) {
    writeRoute(QStringLiteral("12"), countingRoute(6));
    // The route number shows in cell 40 and follows the route that is set.
    options().setChecked(QStringLiteral("Check3[2]"), true);
    // List indexes count from 0, so 39 selects cell 40.
    OptionsDialogProbe(options()).setListIndex(QStringLiteral("Combo4[2]"), 39);
    // The order matters. arrange() spoils route 12, the rename turns it into route 13, and then a
    // good route 12 is written again. For the missing file nothing is renamed, so there is no file
    // for route 13 at all.
    arrange(GetParam().failure);
    if (GetParam().failure != Failure::FileMissing)
        QFile::rename(dir.filePath(QStringLiteral("12.hy3")),
                      dir.filePath(QStringLiteral("13.hy3")));
    writeRoute(QStringLiteral("12"), countingRoute(6));
    pressKeys({KeypadEntry::routeKey, 1, 2});
    resetKeypad();
    QTest::mouseClick(panel().stepButton(1), Qt::LeftButton);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    // The state and the row are copied before the failing attempt. References into the run would
    // follow any change and compare equal to themselves.
    const RunState before = run().state();
    const FareRecord beforeRow3 = run().table().row(3);

    // Section 3 differs from the section 1 that an empty section gave route 12, so a section taken
    // over from the failed attempt would be noticed.
    pressKeys({KeypadEntry::sectionKey, 3, KeypadEntry::routeKey, 1, 3});
    resetKeypad();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], expected(GetParam().failure));
    EXPECT_EQ(run().state().RouteText, before.RouteText);
    EXPECT_EQ(run().state().Section, before.Section);
    EXPECT_EQ(run().state().StopIndex, before.StopIndex);
    EXPECT_EQ(run().state().StopCount, before.StopCount);
    // The table is compared as well as the state: a route can fail after its fares were read, and
    // those must not replace the rows of the running one.
    EXPECT_EQ(run().table().row(3).StopName, beforeRow3.StopName);
    EXPECT_EQ(run().table().row(3).Fares, beforeRow3.Fares);
    // The board still shows stop 2 of route 12, whatever the attempt showed.
    EXPECT_EQ(seen(1), fareSeen(2, 1));
    EXPECT_EQ(seen(40), QStringLiteral("  12"));

    QTest::mouseClick(panel().stepButton(1), Qt::LeftButton);
    EXPECT_EQ(run().state().currentRow(), 3);
    // Cell 40 is left out because it shows the route number. The others read 31, 32, 33 and 69, or
    // twice that with late night checked.
    for (int cell : {1, 2, 3, 39})
        EXPECT_EQ(seen(cell), fareSeen(3, cell)) << "cell " << cell;
    EXPECT_EQ(seen(40), QStringLiteral("  12"));
    EXPECT_TRUE(signShows(QStringLiteral("停留所3"),
                          OptionsDialogProbe(options()).listIndex(QStringLiteral("Combo6"))));
}

INSTANTIATE_TEST_SUITE_P(AfterARoute, FailedRouteKeepsTheRun, ::testing::ValuesIn(failureCases),
                         CaseName());

// Fare data copied from another system keeps its upper-case names and may
// come with a folder typed with backslashes.
struct FareNameCase {
    std::string name;
    QStringList files; // written in this order, each with its name as first stop
    bool backslashes;  // the folder setting written with "\\" for "/"
    QString expected;  // the file whose stops are loaded
};

class FareFileName : public RouteSetting, public ::testing::WithParamInterface<FareNameCase> {};

TEST_P(FareFileName, IsFoundWithoutRegardToLetterCase) {
    // The fixture's own route 12 is removed, so that it cannot be loaded from the old folder in
    // place of the renamed one.
    QFile::remove(dir.filePath(QStringLiteral("12.hy3")));
    QDir(dir.path()).mkdir(QStringLiteral("fares"));
    for (const QString& file : GetParam().files) {
        // writeRoute() adds the lower-case suffix itself, so other spellings are made by renaming.
        // The file's final name is stored as stop name, which later tells which of two files was
        // loaded.
        writeRoute(QStringLiteral("fares/written"), std::vector<FareRecord>(5, stop(file, 1)));
        ASSERT_TRUE(QFile::rename(dir.filePath(QStringLiteral("fares/written.hy3")),
                                  dir.filePath(QStringLiteral("fares/") + file)));
    }
    QString folder = dir.filePath(QStringLiteral("fares"));
    if (GetParam().backslashes)
        folder.replace(u'/', u'\\');
    options().setText(QStringLiteral("Text2[0]"), folder);
    pressKeys({KeypadEntry::routeKey, 1, 2});
    resetKeypad();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(run().state().StopCount, 5);
    EXPECT_EQ(run().table().row(1).StopName, GetParam().expected);
}

// The case with two spellings needs a file system that tells them apart: QFile::rename() does not
// replace an existing file, so elsewhere the second rename fails and the test stops there.
INSTANTIATE_TEST_SUITE_P(
    Names, FareFileName,
    ::testing::Values(
        FareNameCase{
            "UpperCaseSuffix", {QStringLiteral("12.HY3")}, false, QStringLiteral("12.HY3")},
        FareNameCase{
            "MixedCaseSuffix", {QStringLiteral("12.Hy3")}, false, QStringLiteral("12.Hy3")},
        FareNameCase{"ExactNameFirst",
                     {QStringLiteral("12.HY3"), QStringLiteral("12.hy3")},
                     false,
                     QStringLiteral("12.hy3")},
        FareNameCase{"BackslashFolder", {QStringLiteral("12.hy3")}, true, QStringLiteral("12.hy3")},
        FareNameCase{"BackslashFolderUpperCase",
                     {QStringLiteral("12.HY3")},
                     true,
                     QStringLiteral("12.HY3")}),
    CaseName());

TEST_F(RouteSetting, MissingFareFileStillReplacesTheBroadcastData) {
    QFile::remove(dir.filePath(QStringLiteral("12.hy3")));
    pressKeys({KeypadEntry::routeKey, 1, 2});
    sounds.clear();
    resetKeypad();
    EXPECT_EQ(sounds.value(0), QStringLiteral("route.wav S1 0"));
    // The announcements of route 12 are loaded although its fares cannot be, so a change that
    // returns early on a missing fare file would break this.
    EXPECT_EQ(tape().count(), 16); // one item a line of 12tp.csv
    EXPECT_EQ(tape().position(), 0);
}

// Route 13 has fares but no broadcast file: after route 12 it must not speak
// route 12's announcements nor step the board by their flags, not even once
// display clear has been set and released.
TEST_F(RouteSetting, ARouteWithoutBroadcastFileNeverSpeaksThePreviousOne) {
    QStringList spoken;
    speechFactory = [&spoken] { return std::make_unique<RecordingSpeech>(spoken); };
    tape().startSpeech();
    // Only the fares are copied, so route 13 can be set but has nothing to announce.
    QFile::copy(dir.filePath(QStringLiteral("12.hy3")), dir.filePath(QStringLiteral("13.hy3")));
    pressKeys({KeypadEntry::routeKey, 1, 2});
    resetKeypad();
    // Shows that the broadcast block works with route 12. Without this, finding it disabled later
    // would prove nothing.
    ASSERT_TRUE(panel().broadcastControls()->isEnabled());
    ASSERT_TRUE(panel().broadcastControls()->nextButton()->isEnabled());

    pressKeys({KeypadEntry::routeKey, 1, 3});
    resetKeypad();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(run().state().RouteText, QStringLiteral("13"));
    EXPECT_FALSE(panel().broadcastControls()->isEnabled());
    EXPECT_EQ(tape().count(), 0);
    // The first click sets display clear and the second releases it. The release unlocks controls
    // again and must not take the broadcast block with them.
    panel().displayClearButton()->click();
    panel().displayClearButton()->click();
    EXPECT_FALSE(panel().broadcastControls()->isEnabled());
    // Called directly, past the disabled button, so that the tape itself has to ignore the request
    // and not just the panel.
    for (int i = 0; i < 3; ++i)
        tape().forwardClicked();
    EXPECT_TRUE(spoken.isEmpty()) << spoken.join('|').toStdString();
    EXPECT_EQ(run().state().currentRow(), 1);
}

// Speech that loads in the background and reports when the test says so.
class LateSpeech : public RecordingSpeech {
public:
    LateSpeech(QStringList& spoken, std::function<void(bool)>& report)
        : RecordingSpeech(spoken), m_report(report) {}
    // Keeps the callback in the variable of the test and does not call it, so the engine counts as
    // loading until the test calls it.
    void whenStarted(std::function<void(bool)> done) override { m_report = std::move(done); }

private:
    std::function<void(bool)>& m_report;
};

// "リセット" pressed while the voice still loads: the route setting waits for
// it, then sets the route as always, with the broadcast block ready.
TEST_F(RouteSetting, ARouteSetWhileTheSpeechStartsWaitsForItAndGoesOn) {
    QStringList spoken;
    std::function<void(bool)> report;
    speechFactory = [&] { return std::make_unique<LateSpeech>(spoken, report); };
    tape().startSpeech();
    // Proves that the callback was handed over; calling an empty function later would throw.
    ASSERT_TRUE(report);
    EXPECT_FALSE(panel().broadcastControls()->isEnabled());
    bool lampTestAfterTheReport = false;
    // The report variable is empty once the timer has fired, so this becomes true only if the lamp
    // test began after the voice had reported.
    duringLamp = [&] { lampTestAfterTheReport = !report; };
    // The variable is emptied before the callback is called, so code run from inside the callback
    // already sees it empty. The timer can fire only if the click on the reset button keeps the
    // event loop running while it waits.
    QTimer::singleShot(20, [&report] { std::exchange(report, {})(true); });
    pressKeys({KeypadEntry::routeKey, 1, 2});
    resetKeypad();

    EXPECT_TRUE(lampTestAfterTheReport);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    // One lamp test of the usual length: waiting for the voice must neither skip it nor run it
    // twice.
    EXPECT_EQ(lampWaits, QList<int>({3000}));
    EXPECT_EQ(seen(1), QStringLiteral(" 170"));
    EXPECT_EQ(panel().broadcastControls()->caption(), QString::fromUtf8("音合使用可"));
    EXPECT_TRUE(panel().broadcastControls()->isEnabled());
    ASSERT_TRUE(panel().broadcastControls()->nextButton()->isEnabled());
    QTest::mouseClick(panel().broadcastControls()->nextButton(), Qt::LeftButton);
    EXPECT_EQ(spoken.size(), 1);
}

TEST_F(RouteSetting, LampTestLightsEveryCellWhileTheSignSelects) {
    QStringList during;
    // Both flags start with the value that fails, so the test also notices when the hook is not
    // called at all.
    bool signDuring = false;
    bool stepsDuring = true;
    // The hook looks at the windows while the lamps are lit; after resetKeypad() returns the board
    // already shows the first stop.
    duringLamp = [&] {
        for (int n = 1; n <= 40; ++n)
            during.append(seen(n));
        signDuring = signShows(QStringLiteral("系統選別中"));
        stepsDuring = panel().stepButton(1)->isEnabled();
    };
    pressKeys({KeypadEntry::routeKey, 1, 2});
    resetKeypad();
    EXPECT_EQ(lampWaits, QList<int>{3000});
    EXPECT_EQ(during, QStringList(40, QStringLiteral("8888")));
    EXPECT_TRUE(signDuring);
    // Stepping is locked during the lamp test, so a click cannot move the run while the route is
    // still being set.
    EXPECT_FALSE(stepsDuring);
    EXPECT_EQ(seen(1), QStringLiteral(" 170"));
    EXPECT_EQ(seen(2), QStringLiteral("    "));
}

TEST_F(RouteSetting, LateNightDoublesAtTheNextStep) {
    pressKeys({KeypadEntry::routeKey, 1, 2});
    resetKeypad();
    QTest::mouseClick(panel().stepButton(1), Qt::LeftButton);
    EXPECT_EQ(seen(1), QStringLiteral(" 200"));
    panel().lateNightBox()->click();
    EXPECT_EQ(seen(1), QStringLiteral(" 200")); // no handler: nothing until the next stop
    QTest::mouseClick(panel().stepButton(1), Qt::LeftButton);
    // The third stop's fare of 220 is doubled to 440. The 200 shown before stayed as it was
    // because the box is read when a stop is drawn.
    EXPECT_EQ(seen(1), QStringLiteral(" 440"));
}

} // namespace
