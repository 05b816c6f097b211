/*
 * Drives the control panel and its board with simulated clicks and keys and checks what they show,
 * play, store and ask. Googletest builds a new fixture object for each test, so the sounds and
 * message requests a test reads are its own. Tests that need a running route share one order:
 * press the route key and the digits, click the second reset button to take the entry over, then
 * step, request a stop or clear the display. Until that click, stepping and stop requests are
 * locked. Dialogs and the exit question are answered by a driver or a preset answer, which must be
 * in place before the click or close that opens them.
 */
#include "PanelFixture.h"
#include "controls/stopname/ui/StopNameSign.h"
#include "panel/ui/DigitList.h"
#include "panel/ui/EntryFrame.h"
#include "panel/ui/PreviewPicture.h"
#include "panel/ui/ReversedScrollBar.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/Units.h"
#include "settings/core/SettingsError.h"
#include "support/CaseName.h"
#include "support/FixedClock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <functional>

namespace {

using PanelWindow = PanelFixture;

// Climbs from the widget through its parents, so a widget counts as inside itself. A null widget
// gives false, which covers childAt() finding no child at a point.
bool inside(const QWidget* widget, const QWidget* ancestor) {
    for (; widget; widget = widget->parentWidget()) {
        if (widget == ancestor)
            return true;
    }
    return false;
}

// Each designed control answers to its design name, spelled one way and
// given to no other control: the settings layout and the glossary find the
// controls by these names.
TEST_F(PanelWindow, EveryDesignedControlHasItsOneObjectName) {
    ControlPanel& p = panel();
    // Control arrays are sampled, not listed in full: "List2[0]" and "List2[4]" stand for the five
    // route lists. The pointers are compared as QObject because the table holds more than widgets.
    const std::pair<const char*, const QObject*> controls[] = {
        {"Frame1[0]", p.entryFrame(0)},
        {"Frame1[1]", p.entryFrame(1)},
        {"List2[0]", p.routeDigitList(0)},
        {"List2[4]", p.routeDigitList(4)},
        {"List3[0]", p.sectionDigitList(0)},
        {"List3[2]", p.sectionDigitList(2)},
        {"Label2[0]", p.keypadDisplay(0)},
        {"Label2[1]", p.keypadDisplay(1)},
        {"Label2[2]", p.keypadDisplay(2)},
        {"CommandButton1[0]", p.keypadKey(0)},
        {"CommandButton1[11]", p.keypadKey(11)},
        {"Command1[0]", p.resetButton(0)},
        {"Command1[1]", p.resetButton(1)},
        {"Check1", p.displayClearButton()},
        {"Command2[0]", p.stepButton(0)},
        {"Command2[1]", p.stepButton(1)},
        {"Frame2", p.backlightGroup()},
        {"Option4[0]", p.backlightButton(0)},
        {"Option4[1]", p.backlightButton(1)},
        {"Option4[2]", p.backlightButton(2)},
        {"Frame6", p.scrollFrame()},
        {"HScroll1[0]", p.scrollBar(0)},
        {"HScroll1[1]", p.scrollBar(1)},
        {"Label1[0]", p.scrollValueLabel(0)},
        {"Label1[1]", p.scrollValueLabel(1)},
        {"Check2", p.lateNightBox()},
        {"Command4", p.optionsButton()},
        {"Command8", p.versionButton()},
        {"Check4", p.previewToggle()},
        {"Label4", p.previewCaption()},
        {"picSeirikenPrev", p.ticketPreview()},
        {"Combo1", p.companyList()},
        {"MnuHide", p.previewMenu()},
        {"MnuHideCopy", p.copyPreviewAction()},
    };
    // findChildren() looks below the panel and does not return the panel itself, so its own name
    // is checked apart.
    EXPECT_EQ(p.objectName(), QStringLiteral("frmCtl"));
    for (const auto& [name, control] : controls) {
        // The search is recursive and takes in any QObject, so a second object with the same name
        // counts as a duplicate even when it is not a widget or sits deep inside a frame.
        const QList<QObject*> found = p.findChildren<QObject*>(QLatin1String(name));
        // Exactly one match is asserted, not just expected, because front() on an empty list is
        // undefined. Zero means a lost name, two or more a name given twice.
        ASSERT_EQ(found.size(), 1) << name;
        EXPECT_EQ(found.front(), control) << name;
    }
}

TEST_F(PanelWindow, DesignSizeCaptionsAndTheBoardCaption) {
    EXPECT_EQ(panel().windowTitle(), QStringLiteral("集中操作盤"));
    EXPECT_TRUE(panel().windowFlags().testFlag(Qt::Tool)); // not in the task bar
    EXPECT_EQ(panel().height(), Units::twipsToPixels(2595));
    EXPECT_TRUE(board().windowTitle().startsWith(QStringLiteral("ミルボアシステム - 型番:")));
    // The board's caption ends with the base name of the running program, here the test binary, so
    // the expected ending is computed and not spelled out.
    EXPECT_TRUE(board().windowTitle().endsWith(
        QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()));
    EXPECT_EQ(panel().resetButton(0)->text(), QStringLiteral("リセット"));
    EXPECT_EQ(panel().stepButton(0)->geometry(), Units::twipsRect(2070, 495, 645, 750));
    // "表示消去" gives a third of its width to "降車" beside it.
    EXPECT_EQ(panel().displayClearButton()->geometry(), Units::twipsRect(2130, 75, 825, 375));
    // The two buttons share one row: the clear button ends at 2130 + 825 = 2955 twips, this one
    // starts 30 twips later at 2985 and ends at 3405. Changing one width means moving the other
    // button too.
    EXPECT_EQ(panel().stopRequestButton()->geometry(), Units::twipsRect(2985, 75, 420, 375));
    EXPECT_FALSE(panel().displayClearButton()->isEnabled());
    EXPECT_FALSE(panel().stopRequestButton()->isEnabled());
    EXPECT_TRUE(panel().backlightButton(0)->isChecked());
    EXPECT_EQ(panel().scrollBar(0)->barValue(), 1);
    EXPECT_EQ(panel().scrollValueLabel(1)->text(), QStringLiteral("0"));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(panel().routeDigitList(i)->selectedDigit().isEmpty());
}

TEST_F(PanelWindow, KeysAreRoundedAndCutToTheirRegion) {
    QPushButton* key = panel().keypadKey(7);
    EXPECT_EQ(key->size(), QSize(30, 26));
    // The region covers x 2 to 27 and y 2 to 24 of the 30 by 26 key, so two pixels are cut off at
    // the left, right and top and one at the bottom.
    EXPECT_EQ(key->mask().boundingRect(), QRect(2, 2, 26, 23));
    // The point (2, 2) is the corner of the bounding rectangle, yet outside the region. A plain
    // rectangular mask would pass the line above and fail here.
    EXPECT_FALSE(key->mask().contains(QPoint(2, 2))); // the rounded corner
    EXPECT_TRUE(key->mask().contains(QPoint(15, 13)));
}

TEST_F(PanelWindow, KeypadPressesFillTheDisplaysWithASoundEach) {
    // Digits typed before the route key go to the section display, so 1 and 2 land in display 2.
    // After the route key six digits follow, but the route holds five: the 6 is dropped.
    pressKeys({1, 2, KeypadEntry::routeKey, 1, 2, 3, 4, 5, 6});
    EXPECT_EQ(panel().keypadDisplay(2)->text(), QStringLiteral("12"));
    EXPECT_EQ(panel().keypadDisplay(0)->text(), QStringLiteral("12345"));
    // Nine keys give nine sounds: the route key sounds like a digit, and so does the sixth route
    // digit that the display no longer takes.
    EXPECT_EQ(sounds, QStringList(9, QStringLiteral("reset.wav S1 0")));
}

TEST_F(PanelWindow, ListClicksPlayTheirOwnSounds) {
    // The point lies near the top of the list, on its first item, so both clicks select "0". It is
    // mapped to panel coordinates because clickPanelAt() works on the panel and not on the list.
    clickPanelAt(panel().routeDigitList(0)->mapTo(&panel(), QPoint(4, 8)));
    clickPanelAt(panel().sectionDigitList(2)->mapTo(&panel(), QPoint(4, 8)));
    EXPECT_EQ(sounds,
              (QStringList{QStringLiteral("reset.wav S1 0"), QStringLiteral("route.wav S1 0")}));
    EXPECT_EQ(panel().routeDigitList(0)->selectedDigit(), QStringLiteral("0"));
    EXPECT_EQ(panel().sectionDigitList(2)->selectedDigit(), QStringLiteral("0"));
    EXPECT_TRUE(panel().routeDigitList(1)->selectedDigit().isEmpty());
}

TEST_F(PanelWindow, DoubleClickOnAFrameSendsItToTheBack) {
    // Both entry frames cover this spot of the panel, so asking childAt() for it tells which of
    // them is in front.
    const QPoint reset = panel().resetButton(0)->mapTo(&panel(), QPoint(3, 3));
    EXPECT_TRUE(inside(panel().childAt(reset), panel().entryFrame(0))); // lists in front at start
    // This 0 is just the starting value, as the lists are still in front. After the first
    // double-click the same 0 means that frame 0 really lies behind, so the number alone does not
    // tell the stacking and childAt() is asked as well.
    EXPECT_EQ(panel().backEntryFrame(), 0);

    QTest::mouseDClick(panel().entryFrame(0), Qt::LeftButton, Qt::NoModifier, QPoint(4, 40));
    EXPECT_EQ(panel().backEntryFrame(), 0);
    EXPECT_TRUE(inside(panel().childAt(reset), panel().entryFrame(1)));

    QTest::mouseDClick(panel().entryFrame(1), Qt::LeftButton, Qt::NoModifier, QPoint(4, 40));
    EXPECT_EQ(panel().backEntryFrame(), 1);
    EXPECT_TRUE(inside(panel().childAt(reset), panel().entryFrame(0)));

    // A later start restores the mode by replaying the double-click.
    ControlPanel::PanelState info = panel().panelState();
    EXPECT_EQ(info.EntryMode, 1);
    // emplace() destroys the old windows and builds new ones, so pointers to the old controls are
    // dead from here on. Just the plain values info and reset are carried over.
    windows.emplace();
    windows->start();
    panel().showPanelState(info);
    EXPECT_EQ(panel().backEntryFrame(), 1);
    EXPECT_TRUE(inside(panel().childAt(reset), panel().entryFrame(0)));
    // Mode 0 has to act as well, though it equals the starting value: it sends the lists behind
    // the keypad.
    info.EntryMode = 0;
    panel().showPanelState(info);
    EXPECT_TRUE(inside(panel().childAt(reset), panel().entryFrame(1)));
}

// A double-click on a label inside an entry frame is not one on the frame's
// own surface: the frames stay as they are.
struct LabelCase {
    const char* name;
    int frame; // the entry frame in front, holding the label
    // A function, not a pointer, because the cases are built without a panel. Each test asks it
    // for the label once its own panel exists.
    std::function<QLabel*(ControlPanel&)> label;
    // Googletest finds this by its name and prints the case through it when a test fails. Without
    // it the struct would be printed as raw bytes.
    friend void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.name; }
};

// Finds a label of the list frame by its exact text, full-width spaces included, and gives null
// when none matches. It suits captions that have no accessor; the keypad displays are reached
// through keypadDisplay().
QLabel* labelReading(ControlPanel& panel, const QString& text) {
    for (QLabel* label : panel.entryFrame(0)->findChildren<QLabel*>()) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

class FrameLabels : public PanelFixture, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(FrameLabels, DoubleClickOnALabelLeavesTheFrames) {
    const LabelCase& c = GetParam();
    if (c.frame == 1)
        panel().sendEntryFrameBack(0); // the keypad comes to the front
    // Both kinds of case read 0 here, whether the lists or the keypad are in front. If a
    // double-click sent the lists back, the number would still be 0, so the childAt() check at the
    // end is the one that notices it.
    const int mode = panel().backEntryFrame();
    QLabel* label = c.label(panel());
    ASSERT_NE(label, nullptr);
    const QPoint at = label->rect().center();
    // Makes sure the label is the topmost child at its centre. Otherwise the double-click below
    // would test a spot that an operator could not hit.
    ASSERT_EQ(panel().childAt(label->mapTo(&panel(), at)), label);
    // Qt hands a mouse event that a child ignores on to its parent, so a double-click on a label
    // can reach the frame and has to be told apart there.
    QTest::mouseDClick(label, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(panel().backEntryFrame(), mode);
    EXPECT_EQ(panel().childAt(label->mapTo(&panel(), at)), label);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, FrameLabels,
    ::testing::Values(
        LabelCase{"ListCaption", 0,
                  [](ControlPanel& p) { return labelReading(p, QStringLiteral("系統設定")); }},
        LabelCase{"RouteColumnCaption", 0,
                  [](ControlPanel& p) { return labelReading(p, QStringLiteral("系　統")); }},
        LabelCase{"KeypadRouteDisplay", 1, [](ControlPanel& p) { return p.keypadDisplay(0); }},
        LabelCase{"KeypadSectionDisplay", 1, [](ControlPanel& p) { return p.keypadDisplay(2); }}),
    CaseName());

TEST_F(PanelWindow, ControlStateRoundTrips) {
    ControlPanel::PanelState info;
    info.EntryMode = 1;
    info.speed = 1500;
    info.scrollWait = 250;
    info.lateNight = true;
    info.preview = false;
    info.left = 150;
    info.top = 300;
    panel().showPanelState(info);
    const ControlPanel::PanelState back = panel().panelState();
    EXPECT_EQ(back.speed, 1500);
    EXPECT_EQ(back.scrollWait, 250);
    EXPECT_TRUE(back.lateNight);
    EXPECT_EQ(back.EntryMode, 1);
    // A restore must go further than the bars: the sign on the board has to run with the restored
    // speed and pause at once, without anyone touching the panel.
    EXPECT_EQ(board().stopNameSign().scrollSpeed(), 1500);
    EXPECT_EQ(board().stopNameSign().scrollPause(), 250);
    EXPECT_EQ(panel().scrollValueLabel(0)->text(), QStringLiteral("1500"));
}

TEST_F(PanelWindow, AScrollValueItsBarCannotTakeStopsTheRestoreThere) {
    ControlPanel::PanelState info;
    info.speed = 1500;
    // One above the end of the bar, so the smallest value that must be refused.
    info.scrollWait = 3001; // the interval bar ends at 3000
    info.lateNight = true;
    info.left = 150;
    EXPECT_THROW(panel().showPanelState(info), SettingsError);
    // The restore is not rolled back when it throws: what came before the bad value stays set and
    // what follows is not reached. The order of the steps in showPanelState() is therefore part of
    // what this test holds fixed.
    EXPECT_EQ(panel().panelState().speed, 1500); // restored before it
    EXPECT_EQ(panel().panelState().left, 150);
    EXPECT_FALSE(panel().lateNightBox()->isChecked()); // after it
    // The wait is made valid again so that the speed is the one bad value left and the second
    // exception can come from nothing else.
    info.scrollWait = 0;
    info.speed = 70000; // not even 16 bits
    EXPECT_THROW(panel().showPanelState(info), SettingsError);
}

TEST_F(PanelWindow, ScrollBarsRunFromLargestAtTheLeft) {
    ReversedScrollBar* speed = panel().scrollBar(0);
    ReversedScrollBar* wait = panel().scrollBar(1);
    EXPECT_EQ(speed->barValue(), 1);
    // setValue() takes the thumb's position and barValue() gives the meaning, which runs the other
    // way: the smallest position of the wait bar is 3000 and the largest is 0.
    speed->setValue(speed->minimum()); // thumb at the left end
    EXPECT_EQ(speed->barValue(), 2000);
    wait->setValue(wait->minimum());
    EXPECT_EQ(wait->barValue(), 3000);
    wait->setValue(wait->maximum());
    EXPECT_EQ(wait->barValue(), 0);
    // A click on the track left of the thumb moves towards the left end.
    QTest::mouseClick(wait, Qt::LeftButton, Qt::NoModifier,
                      QPoint(wait->width() / 4, wait->height() / 2));
    // How far one click moves the thumb is left open, so the test asks just for a move and then
    // compares the label and the sign with whatever value resulted.
    EXPECT_GT(wait->barValue(), 0);
    EXPECT_EQ(panel().scrollValueLabel(1)->text(), QString::number(wait->barValue()));
    EXPECT_EQ(board().stopNameSign().scrollPause(), wait->barValue());
    EXPECT_EQ(board().stopNameSign().scrollSpeed(), 2000);
}

// Space is the stop button on the panel, also with a button focused (which
// Space would otherwise press), and on the board; only while "降車" takes
// clicks.
TEST_F(PanelWindow, SpaceOnThePanelOrTheBoardIsTheStopButton) {
    panel().activateWindow();
    QTest::keyClick(&panel(), Qt::Key_Space);
    EXPECT_FALSE(run().stopRequested()) << "no route set";
    pressKeys({KeypadEntry::routeKey, 1, 2});
    QTest::mouseClick(panel().resetButton(1), Qt::LeftButton);
    panel().resetButton(1)->setFocus();
    QTest::keyClick(panel().resetButton(1), Qt::Key_Space);
    EXPECT_TRUE(run().stopRequested());
    EXPECT_TRUE(panel().stopRequestButton()->isChecked());
    // Taking the entry over again would also have dropped the request; the row shows that the run
    // still stands at its first stop.
    EXPECT_EQ(run().state().currentRow(), 1) << "the focused リセット was not pressed again";
    // Moving to the next stop fulfils the request and releases the button, and display clear below
    // does the same.
    QTest::mouseClick(panel().stepButton(1), Qt::LeftButton);
    EXPECT_FALSE(run().stopRequested());
    board().activateWindow();
    QTest::keyClick(&board(), Qt::Key_Space);
    EXPECT_TRUE(run().stopRequested());
    QTest::mouseClick(panel().displayClearButton(), Qt::LeftButton);
    EXPECT_FALSE(run().stopRequested());
    QTest::keyClick(&board(), Qt::Key_Space);
    EXPECT_FALSE(run().stopRequested()) << "refused during display clear";
}

TEST_F(PanelWindow, ArrowAndPageKeysStepOnlyWhileTheButtonsAre) {
    panel().activateWindow();
    QTest::keyClick(&panel(), Qt::Key_Right);
    EXPECT_EQ(run().state().StopIndex, 0); // locked before the first route setting

    pressKeys({KeypadEntry::routeKey, 1, 2});
    QTest::mouseClick(panel().resetButton(1), Qt::LeftButton);
    // A digit list uses arrow keys itself to change its selection. With the focus there, Right and
    // Page Down must still step the run: index 0 to 1, then to 2.
    panel().routeDigitList(0)->setFocus();
    QTest::keyClick(panel().routeDigitList(0), Qt::Key_Right);
    QTest::keyClick(panel().routeDigitList(0), Qt::Key_PageDown);
    EXPECT_EQ(run().state().StopIndex, 2);
    QTest::keyClick(&panel(), Qt::Key_Left);
    EXPECT_EQ(run().state().StopIndex, 1);
    // From index 1 the first Page Up leads to 0 and the second changes nothing: stepping back
    // stops at the first stop.
    QTest::keyClick(&panel(), Qt::Key_PageUp);
    QTest::keyClick(&panel(), Qt::Key_PageUp);
    EXPECT_EQ(run().state().StopIndex, 0);

    panel().displayClearButton()->click(); // display clear locks the step buttons
    QTest::keyClick(&panel(), Qt::Key_Right);
    EXPECT_EQ(run().state().StopIndex, 0);
    panel().displayClearButton()->click();
    QTest::keyClick(&panel(), Qt::Key_Right);
    EXPECT_EQ(run().state().StopIndex, 1);

    EXPECT_TRUE(panel().stepButton(1)->toolTip().contains(QStringLiteral("Page Down")));
    EXPECT_TRUE(panel().stepButton(0)->toolTip().contains(QStringLiteral("←")));
}

TEST_F(PanelWindow, VersionBoxNamesTheExecutable) {
    const FixedClock clock(FixedClock::lastSecondOf2024());
    QString shown;
    // The driver runs while the dialog is open, the one time when its text and the locked board
    // can be observed. It captures locals by reference, so it is taken out again right after the
    // click.
    ModalDialog::setDriver([&](QDialog& dialog) {
        shown = dialog.findChild<QLabel*>(QStringLiteral("versionText"))->text();
        EXPECT_FALSE(board().isEnabled());
        return 1;
    });
    QTest::mouseClick(panel().versionButton(), Qt::LeftButton);
    ModalDialog::setDriver({});
    const QString model = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("機種：") + model + '\n')) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("  ServiceRelease 1")));
    EXPECT_TRUE(shown.contains(QStringLiteral("2024")));
    EXPECT_TRUE(board().isEnabled());
}

TEST_F(PanelWindow, OptionsButtonLocksBothWindowsAndRedrawsTheStop) {
    pressKeys({KeypadEntry::routeKey, 1, 2});
    QTest::mouseClick(panel().resetButton(1), Qt::LeftButton);
    panel().displayClearButton()->click(); // blank the board
    // Starts as false so that the test also fails when no dialog opens and the driver is not
    // called.
    bool lockedDuring = false;
    ModalDialog::setDriver([&](QDialog&) {
        lockedDuring = !board().isEnabled() && !panel().isEnabled();
        return 1;
    });
    QTest::mouseClick(panel().optionsButton(), Qt::LeftButton);
    ModalDialog::setDriver({});
    EXPECT_TRUE(lockedDuring);
    EXPECT_TRUE(board().isEnabled() && panel().isEnabled());
    // Display clear had blanked the sign, so the stop's name can be back only because closing the
    // options drew it again.
    EXPECT_TRUE(signShows(QStringLiteral("駅前"), board().stopNameSign().prefixMode()));
}

TEST_F(PanelWindow, NoAtTheExitQuestionKeepsRunning) {
    answer = MessageBox::Answer::No;
    pressKeys({KeypadEntry::routeKey, 1, 2});
    QTest::mouseClick(panel().resetButton(1), Qt::LeftButton);
    // A copy of the sign's picture, compared at the end to show that asking the question and
    // getting a No did not redraw or blank it.
    const QImage before = board().stopNameSign().strip();
    // close() gives false when the window refuses its close event, which is how a No keeps the
    // panel open.
    EXPECT_FALSE(panel().close());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text, QStringLiteral("ミルボアを終了しますか？"));
    EXPECT_EQ(requests[0].title, QStringLiteral("ミルボアの終了確認"));
    EXPECT_EQ(requests[0].buttons, MessageBox::Buttons::YesNo);
    EXPECT_EQ(requests[0].icon, MessageBox::Icon::Question);
    EXPECT_TRUE(panel().isVisible());
    EXPECT_FALSE(saved || ended);
    EXPECT_EQ(board().stopNameSign().strip(), before);
}

TEST_F(PanelWindow, YesBlanksTheSignSavesAndEnds) {
    answer = MessageBox::Answer::Yes;
    pressKeys({KeypadEntry::routeKey, 1, 2});
    QTest::mouseClick(panel().resetButton(1), Qt::LeftButton);
    EXPECT_TRUE(panel().close());
    EXPECT_TRUE(saved);
    EXPECT_TRUE(ended);
    // The sign is blanked as part of ending, so the stop name of route 12 must be gone by the time
    // close() returns.
    EXPECT_TRUE(signShows(QString()));
}

} // namespace
