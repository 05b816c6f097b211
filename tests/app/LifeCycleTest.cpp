/*
 * Takes one AppSession from an empty folder to a confirmed exit, then builds a second on the same
 * settings file and compares what it shows. The clicks go to the real panel, while message boxes
 * and modal dialogs are answered by handlers installed in SetUp. The options page is filled
 * through fillOptions, which the test sets just before it clicks the options button. Order matters
 * throughout: options come before the route, the values to be restored are changed before the
 * exit, and the first session is destroyed before the second is made.
 */
#include "ProgramFolder.h"
#include "app/ui/AppSession.h"
#include "board/ui/BoardRun.h"
#include "board/ui/BoardWindow.h"
#include "controls/digit/ui/DigitCell.h"
#include "controls/stopname/ui/StopNameSign.h"
#include "panel/core/KeypadEntry.h"
#include "panel/ui/ControlPanel.h"
#include "panel/ui/EntryFrame.h"
#include "panel/ui/ReversedScrollBar.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "settings/ui/OptionsDialog.h"
#include "sound/ui/AudioDevice.h"
#include "sound/ui/Broadcast.h"
#include "sound/ui/BroadcastControls.h"
#include "sound/ui/HeldWait.h"
#include "support/CellImage.h"
#include "support/OptionsDialogProbe.h"
#include "support/QtPrinters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr quint32 green = 0x00FF00;
constexpr quint32 darkGrey = 0x202020;
constexpr int preBroadcastChannel = 2; // "S3"
const QString exitQuestion = QStringLiteral("ミルボアを終了しますか？");

// Whether the mixer plays on `channel` within `ms`: what a listener hears.
bool heardOn(int channel, int ms) {
    const AudioDevice& device = AudioDevice::instance();
    // The wait may end by success or by running out of time, so the device is asked again for the
    // answer.
    HeldWait::until([&device, channel] { return device.isPlaying(channel); }, ms);
    return device.isPlaying(channel);
}

// The frame of the two entry frames that lies in front.
EntryFrame* frontFrame(ControlPanel& panel) {
    // Qt keeps sibling widgets in stacking order in children(), and raising one moves it to the
    // end, so the higher index lies in front. Both frames must be direct children of the panel,
    // since indexOf gives -1 for others.
    const QObjectList& order = panel.children();
    return order.indexOf(panel.entryFrame(0)) > order.indexOf(panel.entryFrame(1))
               ? panel.entryFrame(0)
               : panel.entryFrame(1);
}

// The whole life of the program in one process: the first start without
// settings, the options set through the options window, route 12 run to its
// end with its sounds and broadcasts, the confirmed exit from the event
// loop, and a second start from the settings file that exit wrote.
class LifeCycle : public ::testing::Test {
protected:
    void SetUp() override {
        MessageBox::setHandler([this](const MessageBox::Request& request) {
            boxes.append(request.text);
            // Yes goes to the exit question, which lets the close proceed; boxes without a Yes/No
            // choice get Ok.
            return request.buttons == MessageBox::Buttons::YesNo ? MessageBox::Answer::Yes
                                                                 : MessageBox::Answer::Ok;
        });
        ModalDialog::setDriver([this](QDialog& dialog) {
            auto* options = qobject_cast<OptionsDialog*>(&dialog);
            // A dialog other than the options window, or the options window while fillOptions is
            // empty, is rejected untouched.
            if (!options || !fillOptions)
                return int(QDialog::Rejected);
            fillOptions(*options);
            // The dialog is left through its own button, so the result returned is the one its
            // click handling set, not one made up here.
            qobject_cast<QAbstractButton*>(options->control(QStringLiteral("Command4")))->click();
            return dialog.result();
        });
    }
    void TearDown() override {
        // Both handlers capture this, so they are removed before the fixture is destroyed.
        ModalDialog::setDriver({});
        MessageBox::setHandler({});
    }

    // What the operator enters on the option pages.
    void setUpOptions(OptionsDialog& o) const {
        o.setText(QStringLiteral("Text2[0]"), folder.path());
        o.setText(QStringLiteral("Text2[1]"), folder.path());
        o.setText(QStringLiteral("txtSelectSound[0]"), folder.sound(QStringLiteral("route.wav")));
        o.setText(QStringLiteral("txtSelectSound[1]"), folder.sound(QStringLiteral("stop.wav")));
        o.setChecked(QStringLiteral("Option6[0]"), true); // the step waits for its sound
        o.setChecked(QStringLiteral("Option2[0]"), true);
        o.setText(QStringLiteral("txtSelectSound[7]"), folder.sound(QStringLiteral("stop.wav")));
        o.setChecked(QStringLiteral("Option7[1]"), true); // speech over the chime
        o.setChecked(QStringLiteral("Option2[3]"), true); // the chime by the file's flag
        // Flags 1 to 3 fill txtSelectSound[4] to [6] with chime1.wav to chime3.wav; flag 2 gives
        // index 5, which the restart checks as soundFile(5).
        for (int flag = 1; flag <= 3; ++flag)
            o.setText(QStringLiteral("txtSelectSound[%1]").arg(3 + flag),
                      folder.sound(QStringLiteral("chime%1.wav").arg(flag)));
        o.setChecked(QStringLiteral("Check3[0]"), true); // the stop number in cell 40
        // List indexes count from 0 and cells from 1, so index 39 is cell 40.
        OptionsDialogProbe(o).setListIndex(QStringLiteral("Combo4[0]"), 39);
        o.setButtonColor(QStringLiteral("Command8[2]"), green);
        o.setButtonColor(QStringLiteral("Command9[0]"), darkGrey);
        OptionsDialogProbe(o).setListIndex(QStringLiteral("Combo6"), 1);
        OptionsDialogProbe(o).setListIndex(QStringLiteral("Combo2"), 3);
    }

    static void pressKeys(ControlPanel& panel, std::initializer_list<int> keys) {
        for (int key : keys)
            QTest::mouseClick(panel.keypadKey(key), Qt::LeftButton, Qt::NoModifier, QPoint(15, 13));
    }

    // Route 12 from its first stop, entered on the keypad.
    static void setRoute12(ControlPanel& panel) {
        pressKeys(panel, {KeypadEntry::routeKey, 1, 2});
        QTest::mouseClick(panel.resetButton(1), Qt::LeftButton);
    }

    // Runs the event loop until the panel's confirmed exit leaves it, or
    // gives up after a while (then the exit did not happen).
    static int closeFromTheEventLoop(ControlPanel& panel) {
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // Code 99 sets a timeout apart from the 0 that the caller expects of a normal exit.
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(20000);
        // The close is queued so that it runs inside exec(). Called directly it would come before
        // the loop, where a request to quit has no effect, and the watchdog would end the run.
        QTimer::singleShot(0, &panel, [&panel] { panel.close(); });
        return QApplication::exec();
    }

    ProgramFolder folder;
    QStringList boxes;
    std::function<void(OptionsDialog&)> fillOptions;
};

TEST_F(LifeCycle, FirstStartRunQuitAndRestartRestoresEverything) {
    ASSERT_FALSE(QFileInfo::exists(folder.settingsPath()));
    {
        // This block ends the first session before the settings file is checked and the second
        // session starts from it.
        AppSession first(folder.settingsPath());
        first.start();
        BoardWindow& board = first.windows().board();
        ControlPanel& panel = first.windows().panel();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
        EXPECT_TRUE(board.isVisible());
        EXPECT_TRUE(panel.isVisible());
        EXPECT_FALSE(first.windows().options().isVisible());
        EXPECT_EQ(board.pos(), QPoint(0, 0));
        EXPECT_EQ(panel.frameGeometry().bottomRight(),
                  QGuiApplication::primaryScreen()->geometry().bottomRight());
        EXPECT_EQ(frontFrame(panel), panel.entryFrame(0));
        // The voice loads in the background while the windows come up.
        Broadcast& tape = first.windows().broadcast();
        HeldWait::until([&tape] { return !tape.speechStarting(); }, 5000);
        // Stops the test here, since without a voice each item below would wait out its full time
        // for speech.
        ASSERT_TRUE(tape.speechAvailable());

        // Set before the click, because the click runs the whole dialog: the driver fills it,
        // presses Command4 and returns before the next line is reached.
        fillOptions = [this](OptionsDialog& o) { setUpOptions(o); };
        QTest::mouseClick(panel.optionsButton(), Qt::LeftButton);
        EXPECT_FALSE(first.windows().options().isVisible());
        EXPECT_TRUE(panel.isEnabled());
        // These three show that confirming reached the open board: Command8[2] was set to green,
        // Command9[0] to dark grey and Combo6 to index 1.
        EXPECT_EQ(board.cell(1).litColor(), green);
        EXPECT_EQ(board.stopNameSign().backColor(), darkGrey);
        EXPECT_EQ(board.stopNameSign().prefixMode(), 1);

        setRoute12(panel);
        EXPECT_EQ(CellImage::read(board.cell(1)), QStringLiteral(" 170"));
        EXPECT_EQ(CellImage::read(board.cell(40)), QStringLiteral("   1"));
        ASSERT_TRUE(panel.broadcastControls()->nextButton()->isEnabled());
        const int items = tape.count();
        ASSERT_EQ(items, 16);
        // Items count from 1, so after the last of the 16 clicks the position equals the count.
        for (int item = 1; item <= items; ++item) {
            QTest::mouseClick(panel.broadcastControls()->nextButton(), Qt::LeftButton);
            // Items without a flag play nothing before them (the last chime
            // may still ring on). A chime heard for the first time starts
            // once it is decoded, a moment later.
            if (tape.itemSoundFlag(item) != 0) {
                HeldWait::until(
                    [] { return AudioDevice::instance().isPlaying(preBroadcastChannel); }, 3000);
                EXPECT_TRUE(AudioDevice::instance().isPlaying(preBroadcastChannel))
                    << "item " << item;
            }
            // Speech is awaited for each item before the next click, so a silent item is reported
            // under its own number.
            EXPECT_TRUE(heardOn(AudioDevice::speechChannel, 10000)) << "item " << item;
        }
        EXPECT_EQ(tape.position(), items);
        EXPECT_EQ(first.windows().run().state().currentRow(), 15); // the terminus
        EXPECT_EQ(CellImage::read(board.cell(40)), QStringLiteral("  15"));
        QTest::mouseClick(panel.broadcastControls()->stopButton(), Qt::LeftButton);

        // From here on, values are moved away from what the first start showed, so that the second
        // session can only match them by reading the file: the board leaves (0, 0), the panel its
        // screen corner, and the other entry frame comes to the front.
        panel.scrollBar(0)->setBarValue(800);
        panel.scrollBar(1)->setBarValue(1200);
        panel.lateNightBox()->click();
        QTest::mouseDClick(panel.entryFrame(0), Qt::LeftButton, Qt::NoModifier, QPoint(4, 40));
        EXPECT_EQ(frontFrame(panel), panel.entryFrame(1));
        board.move(40, 30);
        panel.move(300, 210);

        // Clears earlier texts so that the comparison below proves the exit asked exactly one
        // question.
        boxes.clear();
        EXPECT_EQ(closeFromTheEventLoop(panel), 0);
        EXPECT_EQ(boxes, QStringList{exitQuestion});
        // The exit itself has shut the speech down, as the session object still exists at this
        // point.
        EXPECT_FALSE(tape.speechAvailable());
    }
    ASSERT_TRUE(QFileInfo(folder.settingsPath()).size() > 0);

    boxes.clear();
    // The driver now rejects the options window, so the options checked below cannot have been
    // entered a second time.
    fillOptions = nullptr;
    AppSession next(folder.settingsPath());
    next.start();
    BoardWindow& board = next.windows().board();
    ControlPanel& panel = next.windows().panel();
    OptionsDialog& o = next.windows().options();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(board.pos(), QPoint(40, 30));
    EXPECT_EQ(panel.pos(), QPoint(300, 210));
    EXPECT_EQ(OptionsDialogProbe(o).fareFolder(), folder.path());
    EXPECT_EQ(OptionsDialogProbe(o).broadcastFolder(), folder.path());
    EXPECT_EQ(OptionsDialogProbe(o).soundFile(5), folder.sound(QStringLiteral("chime2.wav")));
    for (const char* ticked : {"Option6[0]", "Option2[0]", "Option7[1]", "Option2[3]", "Check3[0]"})
        EXPECT_TRUE(o.isChecked(QLatin1String(ticked))) << ticked;
    EXPECT_EQ(OptionsDialogProbe(o).listIndex(QStringLiteral("Combo4[0]")), 39);
    EXPECT_EQ(OptionsDialogProbe(o).listIndex(QStringLiteral("Combo2")), 3);
    EXPECT_EQ(OptionsDialogProbe(o).buttonColor(QStringLiteral("Command8[2]")), green);
    EXPECT_EQ(board.cell(1).litColor(), green);
    EXPECT_EQ(board.stopNameSign().backColor(), darkGrey);
    EXPECT_EQ(board.stopNameSign().prefixMode(), 1);
    EXPECT_EQ(panel.scrollBar(0)->barValue(), 800);
    EXPECT_EQ(panel.scrollValueLabel(1)->text(), QStringLiteral("1200"));
    // The two bar values must also arrive at the sign: 800 from bar 0 as its speed and 1200 from
    // bar 1 as its pause.
    EXPECT_EQ(board.stopNameSign().scrollSpeed(), 800);
    EXPECT_EQ(board.stopNameSign().scrollPause(), 1200);
    EXPECT_TRUE(panel.lateNightBox()->isChecked());
    EXPECT_EQ(panel.backEntryFrame(), 0);
    EXPECT_EQ(frontFrame(panel), panel.entryFrame(1));
    // The new session loads its voice in the background too, so its availability is only settled
    // once starting has ended.
    HeldWait::until([&next] { return !next.windows().broadcast().speechStarting(); }, 5000);
    EXPECT_TRUE(next.windows().broadcast().speechAvailable());

    // The restored program runs: the late-night fare of the first stop.
    setRoute12(panel);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    // The first run showed 170 here for the same keys. The late-night box was ticked only after
    // that and came back ticked from the file, so the fare is now 340.
    EXPECT_EQ(CellImage::read(board.cell(1)), QStringLiteral(" 340"));
    EXPECT_TRUE(panel.broadcastControls()->nextButton()->isEnabled());
}

} // namespace
