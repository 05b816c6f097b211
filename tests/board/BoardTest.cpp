/*
 * Drives a BoardRun against a real BoardWindow, with hooks and a sound function that record into
 * the fixture instead of reaching other parts of the program. A test changes the table, the state
 * or `inputs`, calls the run, then reads the result back from the drawn cells, the sign's strip,
 * the lamp or the recorded lists. Because the checks look at pictures, a value that was set but
 * drawn wrongly also fails. The derived fixtures add parameters for the dialog, dragging and the
 * terminal stop, or a second set of hooks for the stop request.
 */
#include "board/ui/BoardRun.h"
#include "board/ui/BoardWindow.h"
#include "board/ui/StopRequestLamp.h"
#include "controls/digit/ui/DigitCell.h"
#include "controls/stopname/ManualClock.h"
#include "controls/stopname/ui/StopNameSign.h"
#include "platform/core/PropertyBag.h"
#include "platform/ui/DigitSettingsDialog.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/Units.h"
#include "support/CaseName.h"
#include "support/CellImage.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A board with a seven-stop route loaded: row r has fare 10 * r + k in cell
// k, ticket number r, and its stop-change flag (column 45) equal to r % 4.
class BoardTest : public ::testing::Test {
protected:
    // Fills the route by hand rather than from a file, so each expected figure can be worked out:
    // row 2, cell 3 holds 10 * 2 + 3 = 23. Ends with the hooks set, but no stop shown yet; a test
    // calls showStop or stepStop itself.
    void SetUp() override {
        for (int r = 1; r <= 7; ++r) {
            FareRecord& record = run.table().row(r);
            record.StopName = QStringLiteral("停留所%1").arg(r);
            record.TicketNumber = static_cast<int16_t>(r);
            for (int k = 1; k <= 40; ++k)
                record.fare(k) = static_cast<int16_t>(10 * r + k);
            // Gives rows 1 to 7 the flags 1, 2, 3, 0, 1, 2, 3. Row 4 is thus the one stop without
            // a flag sound of its own, and a step onto it tells "no sound" from "a wrong sound".
            record.fare(45) = static_cast<int16_t>(r % 4);
        }
        run.state().RouteText = QStringLiteral("00012");
        run.state().Section = 1;
        run.state().StopCount = 7;
        // StopIndex counts from 0 while table rows count from 1, so index 0 is row 1 and the last
        // stop of the seven has index 6.
        run.state().StopIndex = 0;
        inputs.stepSound.alwaysFile = QStringLiteral("step.wav");
        inputs.stepSound.flagColumn = 45;
        inputs.stepSound.flagFiles = {QStringLiteral("1.wav"), QStringLiteral("2.wav"),
                                      QStringLiteral("3.wav")};
        BoardRun::Hooks hooks;
        // Hands over a fresh copy at each call, so a test may change `inputs` after this setup and
        // the run sees the new values the next time it asks.
        hooks.inputs = [this] { return inputs; };
        hooks.clearPreview = [this] { ++previewClears; };
        hooks.setRunControlsEnabled = [this](bool enabled) { runControlsEnabled = enabled; };
        hooks.setBroadcastEnabled = [this](bool enabled) { broadcastEnabled = enabled; };
        hooks.broadcastReady = [this] { return broadcastReady; };
        run.setHooks(hooks);
        // Nothing is played: the call is kept as "file suffix sync", for example "2.wav S2 1", and
        // the last argument is dropped. Tests compare these strings exactly.
        run.setPlaySound([this](const QString& file, const QString& suffix, int sync, int) {
            sounds.append(QStringLiteral("%1 %2 %3").arg(file, suffix).arg(sync));
        });
    }

    // Reads the four digit places from the cell's picture, blank places coming back as spaces, so
    // 21 reads as "  21". This is what a passenger would see, not the value the cell was given.
    QString seen(int cell) { return CellImage::read(board.cell(cell)); }

    // Dots of the "次は" prefix's colour at the left of the sign.
    int prefixDots() const {
        // Counts the dots in the first 108 columns of the strip, or fewer when the strip is
        // narrower, so that pixel() is not asked for a place outside the image. The masks drop the
        // alpha byte and leave red, green and blue to be compared.
        const StopNameSign& sign = board.stopNameSign();
        const QRgb prefix = Units::toQColor(sign.prefixColor()).rgb();
        int dots = 0;
        for (int y = 0; y < sign.strip().height(); ++y) {
            for (int x = 0; x < 108 && x < sign.strip().width(); ++x)
                dots += (sign.strip().pixel(x, y) & 0xFFFFFF) == (prefix & 0xFFFFFF);
        }
        return dots;
    }

    // Must be declared before `run`, whose initializer takes it: members are built in this order
    // and destroyed in the reverse one.
    BoardWindow board;
    BoardRun run{board};
    BoardInputs inputs;
    QStringList sounds;
    int previewClears = 0;
    bool runControlsEnabled = true;
    bool broadcastEnabled = true;
    bool broadcastReady = true;
};

// Cells lie ten to a row, so cell 10 ends the first row and cell 31 starts the fourth. The nine
// steps from x = 49 to x = 543 make 494 pixels, which nine does not divide: the columns cannot all
// be the same whole number of pixels apart. A label ends where its cell begins, 111 + 16 = 127.
// Labels and clock cells start hidden.
TEST_F(BoardTest, CellsLabelsAndSignSitOnTheGrid) {
    EXPECT_EQ(board.size(), QSize(621, 330));
    EXPECT_EQ(board.cell(1).geometry(), QRect(49, 127, 52, 20));
    EXPECT_EQ(board.cell(10).geometry(), QRect(543, 127, 52, 20));
    EXPECT_EQ(board.cell(31).geometry(), QRect(49, 245, 52, 20));
    EXPECT_EQ(board.cell(40).geometry(), QRect(543, 245, 52, 20));
    EXPECT_EQ(board.ticketLabel(1).geometry(), QRect(49, 111, 52, 16));
    EXPECT_EQ(board.ticketLabel(21).geometry().top(), 189);
    EXPECT_EQ(board.stopNameSign().geometry().topLeft(), QPoint(118, 26));
    EXPECT_EQ(board.ticketLabel(13).text(), QStringLiteral("３"));
    EXPECT_TRUE(board.ticketLabel(1).isHidden());
    EXPECT_TRUE(board.clockCell(0).isHidden());
    EXPECT_EQ(board.clockCell(1).digitCount(), 2);
    EXPECT_EQ(board.cell(7).faceStyle(), 1);
}

// The first argument 3 turns label 1 into words while the others carry their full number; 0 with a
// second argument of 1 gives label 1 two digits. The last call checks that the text set before it
// survives.
TEST_F(BoardTest, LabelSchemesReplaceLabelOne) {
    board.setTicketNumbering(3, 0);
    EXPECT_EQ(board.ticketLabel(1).text(), QStringLiteral("な し"));
    EXPECT_EQ(board.ticketLabel(2).text(), QStringLiteral("２"));
    EXPECT_EQ(board.ticketLabel(40).text(), QStringLiteral("４０"));
    board.setTicketNumbering(0, 1);
    EXPECT_EQ(board.ticketLabel(1).text(), QStringLiteral("０１"));
    board.setTicketNumbering(42, 0); // an unknown scheme writes nothing
    EXPECT_EQ(board.ticketLabel(1).text(), QStringLiteral("０１"));
}

// Clearing comes first because cells below the section are not written when a stop is shown: they
// keep whatever they had. With section 3, cells 1 and 2 stay blank and cell 3 is the first to get
// a fare, 10 * 2 + 3 = 23.
TEST_F(BoardTest, SectionThreeLeavesTheFirstCellsAtTheirZero) {
    board.clearFareCells();
    run.state().Section = 3;
    run.showStop(2);
    EXPECT_EQ(seen(1), QStringLiteral("    "));
    EXPECT_EQ(seen(2), QStringLiteral("    "));
    EXPECT_EQ(seen(3), QStringLiteral("  23"));
    EXPECT_EQ(seen(40), QStringLiteral("  60"));
}

// Cell 5 shows 2 * 230 = 460 and cell 7 shows 2 * 27 = 54. The -1 in cell 6 is a marker and not an
// amount, so it is left undoubled, and under zero rule 2 the cell draws it as a single 0.
TEST_F(BoardTest, LateNightDoublesTheFaresOnTheBoard) {
    run.table().row(2).fare(5) = 230;
    run.table().row(2).fare(6) = -1;
    board.cell(6).setZeroRule(2);
    inputs.display.lateNight = true;
    run.showStop(2);
    EXPECT_EQ(seen(5), QStringLiteral(" 460"));
    EXPECT_EQ(seen(6), QStringLiteral("   0"));
    EXPECT_EQ(seen(7), QStringLiteral("  54"));
}

// The mode is kept in the run and on the sign even at stop 1, where the prefix is not drawn;
// otherwise stop 2 would have nothing to bring it back from. The limit of 20 dots asks for a
// visible prefix without tying the test to the exact shape of the characters.
TEST_F(BoardTest, TheFirstStopShowsWithoutThePrefix) {
    inputs.prefixMode = 2;
    run.showStop(1);
    EXPECT_EQ(run.savedPrefixMode, 2);
    EXPECT_EQ(board.stopNameSign().prefixMode(), 2);
    EXPECT_EQ(prefixDots(), 0);
    run.showStop(2);
    // The prefix takes its place in front of the name from the second stop on.
    EXPECT_GT(prefixDots(), 20);
    EXPECT_EQ(previewClears, 2); // cleared whether or not the preview is used
}

// A name the tools accepted but the sign cannot show whole is cut with a
// line on the error output saying where, once for the route, however often
// the stop is shown; names that fit say nothing.
TEST_F(BoardTest, ANameTheSignCutsIsReportedOnceOnTheErrorOutput) {
    // Each of these characters takes two bytes in CP932, so the name has 126 * 2 + 5 * 2 = 262
    // bytes. Of the 255 that fit, 127 whole characters use 254, and a 128th would need 256. The
    // cut therefore falls after 126 times 駅 and the 本.
    run.table().row(3).StopName = QString(126, u'駅') + QStringLiteral("本町三丁目");
    testing::internal::CaptureStderr();
    // Stop 3 is shown twice, with stop 2 in between, so a report tied to the change of stop would
    // appear twice. Stop 2, whose name fits, must add no line, as the whole captured text is
    // compared.
    run.showStop(2);
    run.showStop(3);
    run.showStop(2);
    run.showStop(3);
    const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(err, QStringLiteral("fareboard: 系統 12 の停留所 3: 停名表示に出るのは先頭 255 "
                                  "バイト（全角 127 文字）の「…駅駅駅駅駅本」までです"
                                  "（この名前は 262 バイト）\n"));
}

// Tries a step back from the first stop and a step forward from index 6, the last of seven. In
// both cases the index stays and no sound is recorded.
TEST_F(BoardTest, SteppingIsRefusedAtBothEnds) {
    run.stepStop(StopStep::Back);
    EXPECT_EQ(run.state().StopIndex, 0);
    EXPECT_TRUE(sounds.isEmpty());
    run.state().StopIndex = 6;
    // Puts a figure into the cell that no fare of this route has, so that a redisplay during the
    // refused step would overwrite it and be noticed.
    board.cell(1).setValue(QStringLiteral("7777"));
    run.stepStop(StopStep::Forward);
    EXPECT_EQ(run.state().StopIndex, 6);
    EXPECT_TRUE(sounds.isEmpty());
    EXPECT_EQ(seen(1), QStringLiteral("7777")); // no redisplay either
}

// With `always` off, the flag of the row reached picks the file: flag 2 takes the second entry,
// "2.wav". Stepping back from row 4 plays row 3's sound again, which shows that the row left
// behind has no say.
TEST_F(BoardTest, StepSoundComesFromTheStopArrivedAt) {
    inputs.stepSound.always = false;
    inputs.synchronousStepSound = true;
    run.stepStop(StopStep::Forward); // row 2, flag 2
    run.stepStop(StopStep::Forward); // row 3, flag 3
    run.stepStop(StopStep::Forward); // row 4, flag 0: no sound
    run.stepStop(StopStep::Back);    // row 3 again
    EXPECT_EQ(sounds, (QStringList{"2.wav S2 1", "3.wav S2 1", "3.wav S2 1"}));
    EXPECT_EQ(seen(1), QStringLiteral("  31"));
    // The next step lands on row 4, whose flag is 0, so step.wav can come from the `always`
    // setting alone. The last figure recorded is now 0, as the step sound is no longer
    // synchronous.
    inputs.stepSound.always = true;
    inputs.synchronousStepSound = false;
    run.stepStop(StopStep::Forward);
    EXPECT_EQ(sounds.last(), QStringLiteral("step.wav S2 0"));
}

// Numbers the board window's repaint passes (one update request each, one
// flush to the screen each) and notes in which pass each cell and the sign
// painted.
class PaintPasses : public QObject {
public:
    // Filters on the application, which lets one object see the events of the board, its cells and
    // its sign. The destructor takes the filter off again, so the watcher of one step does not see
    // the next step.
    explicit PaintPasses(BoardWindow& board) : m_board(board) { qApp->installEventFilter(this); }
    ~PaintPasses() override { qApp->removeEventFilter(this); }

    // Being a set, it holds one entry however many cells paint in the same pass; two entries mean
    // that the cells were spread over two passes.
    QSet<int> cellPasses;
    QSet<int> signPasses;

protected:
    // Raises the number when the board's update request arrives, before the paints which that
    // request causes, so those paints carry the new number. It returns false throughout: returning
    // true would swallow the event, and the painting under test would not happen.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_board && event->type() == QEvent::UpdateRequest)
            ++m_pass;
        if (event->type() != QEvent::Paint)
            return false;
        if (watched == &m_board.stopNameSign())
            signPasses.insert(m_pass);
        for (int n = 1; n <= 40; ++n) {
            if (watched == &m_board.cell(n))
                cellPasses.insert(m_pass);
        }
        return false;
    }

private:
    BoardWindow& m_board;
    int m_pass = 0;
};

// A stop reaches the screen as one picture: the new fares and the new name
// are painted in the same pass, never the fares first and the name a wake
// of the event loop later.
TEST_F(BoardTest, AStepPaintsItsCellsAndItsNameInOnePass) {
    // A window that is not exposed gets no paint events, so the test waits for it. The first stop
    // is then shown and its events are handled before a watcher exists, which keeps that painting
    // out of the counts.
    board.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    run.showStop(1);
    QCoreApplication::processEvents();
    // Goes from row 1 to 2, to 3 and back to 2, which is why cell 1 reads 21 at the end. A new
    // watcher in each round starts again at pass 0 with empty sets.
    for (int direction : {StopStep::Forward, StopStep::Forward, StopStep::Back}) {
        PaintPasses passes(board);
        run.stepStop(direction);
        EXPECT_TRUE(passes.cellPasses.isEmpty() && passes.signPasses.isEmpty())
            << "nothing is painted before the whole stop is set";
        // stepStop leaves the painting to the event loop, so the passes take place in this call.
        // Comparing the two sets afterwards checks that the sign painted in that same one pass.
        QCoreApplication::processEvents();
        EXPECT_EQ(passes.cellPasses.size(), 1);
        EXPECT_EQ(passes.cellPasses, passes.signPasses);
    }
    EXPECT_EQ(seen(1), QStringLiteral("  21"));
}

// Bringing the display back works the stop out again from the present inputs: late night is
// switched on while the board is blank, and cell 1 returns with 2 * 11 = 22 instead of 11. The
// broadcast block is likewise decided at that moment, by asking broadcastReady.
TEST_F(BoardTest, DisplayClearBlanksEverythingAndRestoresWithLateNight) {
    run.showStop(1);
    // Gives cell 3 a zero rule and a zero value of its own, so the blanking is also checked on a
    // cell that differs from its neighbours.
    board.cell(3).setZeroRule(1);
    board.cell(3).setValue(0);
    run.setDisplayCleared(true);
    for (int n : {1, 3, 40})
        EXPECT_EQ(seen(n), QStringLiteral("    ")) << "cell " << n;
    EXPECT_FALSE(runControlsEnabled);
    EXPECT_FALSE(broadcastEnabled);
    EXPECT_FALSE(board.clockTimer().isActive());

    inputs.display.lateNight = true;
    broadcastReady = false;
    run.setDisplayCleared(false);
    EXPECT_TRUE(runControlsEnabled);
    EXPECT_FALSE(broadcastEnabled); // no engine or no broadcast file: the block stays off
    EXPECT_EQ(seen(1), QStringLiteral("  22"));
    EXPECT_FALSE(board.clockTimer().isActive()); // the clock cells stay hidden
}

// `userSet` says whether the clicked cell may be edited by the user, `result` is what the dialog
// returns (1 accepted, 0 cancelled), and `copied` whether the other cells should take over the
// rules.
struct CopyCase {
    const char* name;
    bool userSet;
    int result;
    bool copied;
};

class CellRuleCopy : public BoardTest, public ::testing::WithParamInterface<CopyCase> {};

// Double-clicks cell 5 and looks at cell 12, so a pass means the rules went beyond the clicked
// cell. With a zero fill of 3 the value 0 is drawn as " 000"; without the copy it stays blank.
TEST_P(CellRuleCopy, DoubleClickCopiesTheChosenCellsRules) {
    const CopyCase& c = GetParam();
    QList<bool> panel;
    BoardWindow::Hooks hooks;
    hooks.setControlPanelEnabled = [&panel](bool enabled) { panel.append(enabled); };
    board.setHooks(hooks);
    // The driver answers in place of a user, so no dialog waits for input. The cast to a reference
    // throws if some other dialog is opened.
    ModalDialog::setDriver([&c](QDialog& dialog) {
        auto& settings = dynamic_cast<DigitSettingsDialog&>(dialog);
        settings.setValues({1, 0, 3});
        return c.result;
    });
    // Puts 0 into all cells, because a change of the zero rules can be seen on a zero.
    for (int n = 1; n <= 40; ++n)
        board.cell(n).setValue(0);
    board.cell(5).setUserEditable(c.userSet);
    emit board.cell(5).doubleClicked();
    // Takes the driver away again: it refers to this test's parameter and must not answer a dialog
    // of a later test.
    ModalDialog::setDriver({});

    EXPECT_EQ(seen(12), c.copied ? QStringLiteral(" 000") : QStringLiteral("    "));
    EXPECT_EQ(board.cell(12).zeroFill(), c.copied ? 3 : 0);
    // The control panel goes off while the dialog is open and comes back on afterwards, in the
    // cancelled case too. An empty list shows that a cell the user may not edit opened no dialog.
    if (c.userSet)
        EXPECT_EQ(panel, (QList<bool>{false, true}));
    else
        EXPECT_TRUE(panel.isEmpty());
}

// The last case has the result 1 on purpose: if the dialog opened in spite of the refusal, the
// rules would be copied and the test would fail.
INSTANTIATE_TEST_SUITE_P(Dialog, CellRuleCopy,
                         ::testing::Values(CopyCase{"Accepted", true, 1, true},
                                           CopyCase{"Cancelled", true, 0, false},
                                           CopyCase{"NotUserSettable", false, 1, false}),
                         CaseName());

// A press, then the pointer moved with the button held: where it starts, the
// button and how far it goes decide whether the board moves. (Here the
// window system cannot move windows, so the board follows by itself.)
struct DragCase {
    const char* name;
    Qt::MouseButton button;
    QPoint from;  // in the board
    double reach; // how far, along x, in drag distances
    bool moves;
};

class BoardDrag : public BoardTest, public ::testing::WithParamInterface<DragCase> {};

// Lengths are taken in units of the system's drag distance, so the cases hold for other settings:
// at 10 pixels, a reach of 3.0 moves the pointer by 30 and one of 0.5 by 5.
TEST_P(BoardDrag, OnlyTheSurfaceDraggedPastTheDragDistanceMovesTheBoard) {
    const DragCase& c = GetParam();
    int drags = 0;
    QObject::connect(&board, &BoardWindow::dragStarted, [&drags] { ++drags; });
    // Ticket labels are hidden on a new board; they must be visible for the TicketLabel case to
    // press one and not the bare surface.
    board.setLabelsVisible(true);
    board.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    const QPoint start = board.pos();
    const int step = QApplication::startDragDistance();
    const QPoint to = c.from + QPoint(int(c.reach * step), 0);
    QTest::mousePress(&board, c.button, {}, c.from);
    QTest::mouseMove(&board, to);
    QTest::mouseRelease(&board, c.button, {}, to);
    EXPECT_EQ(drags, c.moves ? 1 : 0);
    // The board follows by the whole way from the press to the release, including the part before
    // the drag distance was passed.
    EXPECT_EQ(board.pos(), c.moves ? start + to - c.from : start);
}

// (10, 300) lies left of the first column and below the last row, on bare surface. (70, 135) is
// inside cell 1, which covers x 49 to 100 and y 127 to 146, and (70, 118) is inside the label
// above it.
INSTANTIATE_TEST_SUITE_P(
    Presses, BoardDrag,
    ::testing::Values(DragCase{"SurfacePastTheDistance", Qt::LeftButton, {10, 300}, 3.0, true},
                      DragCase{"SurfaceWithinTheDistance", Qt::LeftButton, {10, 300}, 0.5, false},
                      DragCase{"SurfaceWithTheRightButton", Qt::RightButton, {10, 300}, 3.0, false},
                      DragCase{
                          "SurfaceWithTheMiddleButton", Qt::MiddleButton, {10, 300}, 3.0, false},
                      DragCase{"FareCell", Qt::LeftButton, {70, 135}, 3.0, false},
                      DragCase{"TicketLabel", Qt::LeftButton, {70, 118}, 3.0, false},
                      DragCase{"StopNameSign", Qt::LeftButton, {200, 50}, 3.0, false}),
    CaseName());

// ---- the terminal stop ------------------------------------------------------------

// Whether the sign shows exactly `text` (with its current look and prefix).
bool signShowsText(const StopNameSign& sign, const QString& text) {
    // Sets up a second sign with the same properties, size and prefix mode, lets it draw `text`,
    // and compares the two strips dot by dot. Size and prefix mode are set before the name is
    // shown, so that the reference is drawn under the same conditions as the sign on the board.
    PropertyBag bag;
    sign.writeProperties(bag);
    StopNameSign reference;
    reference.readProperties(bag);
    reference.resize(sign.size());
    reference.setPrefixMode(sign.prefixMode());
    reference.showName(text);
    return reference.strip() == sign.strip();
}

// `option` is the terminalPrefix input, `row` the stop shown, and `prefixed` whether the terminal
// words are expected before its name.
struct TerminalCase {
    const char* name;
    bool option;
    int row;
    bool prefixed;
};

class TerminalName : public BoardTest, public ::testing::WithParamInterface<TerminalCase> {};

TEST_P(TerminalName, ComesAfterTheNextIsPrefixOnlyAtTheLastStop) {
    const TerminalCase& c = GetParam();
    inputs.prefixMode = 2;
    inputs.terminalPrefix = c.option;
    // Keeps the state in step with the row, since showStop is called here directly and not through
    // stepStop.
    run.state().StopIndex = static_cast<int16_t>(c.row - 1);
    run.showStop(c.row);
    const QString name = QStringLiteral("停留所%1").arg(c.row);
    const QString terminal = BoardRun::terminalPrefixText() + name;
    // The second check makes sure that the comparison can tell the two texts apart; without it, a
    // sign that drew both alike would pass.
    EXPECT_TRUE(signShowsText(board.stopNameSign(), c.prefixed ? terminal : name));
    EXPECT_FALSE(signShowsText(board.stopNameSign(), c.prefixed ? name : terminal));
    EXPECT_GT(prefixDots(), 20) << "次は stays in front";
}

// Row 7 is the last of the seven stops. The other two cases each take away one condition: the
// position in row 6, the option in row 7.
INSTANTIATE_TEST_SUITE_P(Stops, TerminalName,
                         ::testing::Values(TerminalCase{"LastStop", true, 7, true},
                                           TerminalCase{"OneBefore", true, 6, false},
                                           TerminalCase{"OptionOff", false, 7, false}),
                         CaseName());

// ---- the stop request ---------------------------------------------------------------

class StopRequestRun : public BoardTest {
protected:
    // Sets a fresh group of hooks over those of the base fixture, so `inputs` has to be supplied
    // again. The announcement hooks and the lamp signal write into one list, which makes their
    // order testable.
    void SetUp() override {
        BoardTest::SetUp();
        inputs.stopRequestChime = QStringLiteral("chime.wav");
        inputs.stopRequestAnnounced = true;
        BoardRun::Hooks hooks;
        hooks.inputs = [this] { return inputs; };
        hooks.announceStopRequest = [this] { events << QStringLiteral("announce"); };
        hooks.dropStopRequestAnnouncement = [this] { events << QStringLiteral("drop"); };
        hooks.setRunControlsEnabled = [](bool) {};
        run.setHooks(hooks);
        QObject::connect(&run, &BoardRun::stopRequestedChanged, &board, [this](bool lit) {
            events << (lit ? QStringLiteral("lit") : QStringLiteral("out"));
        });
        // Shows a stop so that presses have one to refer to, then empties the sounds, leaving the
        // tests with just those caused by the request.
        run.showStop(1);
        sounds.clear();
    }
    // Asks isHidden and not isVisible, because the board window itself is not shown in these tests
    // and a child of an unshown window does not count as visible.
    bool lampShown() const { return !board.stopRequestLamp().isHidden(); }
    QStringList events;
};

// The second press finds the lamp lit and adds neither a sound nor an event. The announcement is
// asked for before the change of the lamp is signalled.
TEST_F(StopRequestRun, APressLightsTheLampOnceWithOneChimeAndOneAnnouncement) {
    EXPECT_FALSE(lampShown());
    EXPECT_EQ(run.requestStop(), StopRequest::Press::Lit);
    EXPECT_EQ(run.requestStop(), StopRequest::Press::AlreadyLit);
    EXPECT_TRUE(lampShown());
    EXPECT_TRUE(run.stopRequested());
    EXPECT_EQ(sounds, QStringList{QStringLiteral("chime.wav S4 0")});
    EXPECT_EQ(events, (QStringList{"announce", "lit"}));
}

// Leaving for the next stop drops the announcement first and then signals that the lamp is out.
// The second request shows that the lamp can be lit again at the new stop, and that blanking the
// display ends it as well.
TEST_F(StopRequestRun, TheLampGoesOutAtTheNextStopAndAtDisplayClear) {
    run.requestStop();
    run.stepStop(StopStep::Forward);
    EXPECT_FALSE(lampShown());
    EXPECT_EQ(events, (QStringList{"announce", "lit", "drop", "out"}));
    run.requestStop();
    run.setDisplayCleared(true);
    EXPECT_FALSE(lampShown());
    EXPECT_FALSE(run.stopRequested());
    EXPECT_EQ(events.last(), QStringLiteral("out"));
}

// Covers two reasons for a refusal: a cleared display and a run whose state has no route. The
// empty event list also shows that clearing and restoring signal nothing when the lamp was not
// lit.
TEST_F(StopRequestRun, ABlankBoardRefusesAPressWithoutASound) {
    run.setDisplayCleared(true);
    EXPECT_EQ(run.requestStop(), StopRequest::Press::Refused);
    run.setDisplayCleared(false);
    EXPECT_FALSE(lampShown());
    BoardWindow otherBoard;
    BoardRun noRoute{otherBoard};
    EXPECT_EQ(noRoute.requestStop(), StopRequest::Press::Refused);
    EXPECT_TRUE(sounds.isEmpty());
    EXPECT_TRUE(events.isEmpty());
}

// An empty chime name means no sound, and with the option off no announcement is asked for; the
// lamp does not depend on either.
TEST_F(StopRequestRun, WithoutTheOptionsOnlyTheLampLights) {
    inputs.stopRequestChime.clear();
    inputs.stopRequestAnnounced = false;
    run.requestStop();
    EXPECT_TRUE(lampShown());
    EXPECT_TRUE(sounds.isEmpty());
    EXPECT_EQ(events, QStringList{QStringLiteral("lit")});
}

// One pixel is 15 twips here: 40 * 15 = 600 and 25 * 15 = 375 on the way out, 1500 / 15 = 100 and
// 3000 / 15 = 200 on the way back.
TEST_F(BoardTest, WindowPositionRoundTripsInTwips) {
    board.move(40, 25);
    const BoardWindow::WindowPlace info = board.windowPlace();
    EXPECT_EQ(info.left, 600);
    EXPECT_EQ(info.top, 375);
    board.setWindowPlace({1500, 3000});
    EXPECT_EQ(board.pos(), QPoint(100, 200));
}

} // namespace

namespace {

// While the sign shows a stop's English frame the lit lamp says "Stopping";
// back in Japanese, and at the next stop, its own words.
TEST_F(BoardTest, TheStopLampSaysStoppingInTheSignsEnglishTurn) {
    StopNameSign& sign = board.stopNameSign();
    StopRequestLamp& lamp = board.stopRequestLamp();
    // Time moves by hand: the hold is one second, so advancing 1000 ms makes the switch due, and
    // runDueSwitch carries it out without waiting for a timer. The clock is set before the name is
    // shown, so that the hold is measured on it from the start.
    ManualClock clock;
    sign.setClock(&clock);
    sign.setEnglishHold(1);
    sign.showNameWithEnglish(QStringLiteral("市役所前"), QStringLiteral("Shiyakusho-mae"));
    board.setStopRequestLit(true);
    EXPECT_EQ(lamp.text(), StopRequestLamp::defaultText());
    clock.advanceMs(1000);
    sign.runDueSwitch();
    ASSERT_TRUE(sign.showsEnglish());
    EXPECT_EQ(lamp.text(), QStringLiteral("Stopping"));
    sign.showNameWithEnglish(QStringLiteral("中央通り"), QStringLiteral("Chuo-dori"));
    EXPECT_EQ(lamp.text(), StopRequestLamp::defaultText()) << "a new stop starts in Japanese";
    // `clock` is local and goes before the fixture's board does, so the sign must let go of it
    // here.
    sign.setClock(nullptr);
}

} // namespace
