/*
 * Checks which settings a session begins with when its own file is absent, when a demo profile is
 * offered, and when an earlier session has saved. The tests drive an AppSession on a path inside a
 * temporary folder and read the result back from its windows, its options dialog and the saved
 * bytes. Where the demo is used, setInitialSettings comes before start, and nothing is expected at
 * the settings path until saveSettings. Two further tests compare the shipped profile with what
 * DemoProfile writes and time the demo scroll speed by counting passes.
 */
#include "app/ui/AppSession.h"
#include "app/ui/AppWindows.h"
#include "app/ui/DemoProfile.h"
#include "board/ui/BoardWindow.h"
#include "controls/digit/ui/DigitCell.h"
#include "controls/stopname/core/StopNameScroll.h"
#include "controls/stopname/ui/StopNameSign.h"
#include "panel/ui/ControlPanel.h"
#include "panel/ui/ReversedScrollBar.h"
#include "platform/ui/MessageBox.h"
#include "settings/core/SettingsImage.h"
#include "settings/core/SettingsLayout.h"
#include "settings/ui/OptionsDialog.h"
#include "support/CaseName.h"
#include "support/OptionsDialogProbe.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

const QString shippedDemo = QStringLiteral(FAREBOARD_SAMPLES_DIR "/demo.in4");
const QString routeSound = QStringLiteral("txtSelectSound[0]");

// A file that cannot be opened reads as empty, the same as an empty file, so the demo test asserts
// that the profile exists before reading it.
QByteArray readAll(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// SettingsLayout::read returns a value when it fails. The failure is recorded without stopping the
// test, and the image is returned as far as it was filled.
SettingsImage parse(const QByteArray& bytes) {
    SettingsImage image;
    EXPECT_FALSE(SettingsLayout::read(bytes, image).has_value());
    return image;
}

class FirstStart : public ::testing::Test {
protected:
    void SetUp() override {
        // Boxes are answered at once and their texts kept, so a test can demand that none
        // appeared. The handler captures this and must be cleared in TearDown, before the fixture
        // goes.
        MessageBox::setHandler([this](const MessageBox::Request& request) {
            boxes << request.text;
            return MessageBox::Answer::Ok;
        });
    }
    void TearDown() override { MessageBox::setHandler({}); }

    // Must stay above settings: members are initialised in declaration order, and the path is
    // built from this folder.
    TempDir home;
    QString settings = home.filePath(QStringLiteral("config/fareboard/fareboard.in4"));
    QStringList boxes;
};

TEST_F(FirstStart, WithoutTheDemoProfileTheDesignDefaultsStay) {
    AppSession session(settings);
    session.start();
    OptionsDialog& o = session.windows().options();
    EXPECT_TRUE(o.text(routeSound).isEmpty());
    EXPECT_EQ(session.windows().panel().scrollBar(0)->barValue(), 1);
    EXPECT_EQ(session.windows().board().cell(1).backColor(),
              OptionsDialogProbe(o).buttonColor("Command8[0]"));
    // Rules out black, the background the demo profile gives cell 1, so this start cannot be
    // mistaken for one from the demo.
    EXPECT_NE(OptionsDialogProbe(o).buttonColor("Command8[0]"), 0x000000u);
    EXPECT_FALSE(o.isChecked(QStringLiteral("chkUseSeiriPrev")));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(FirstStart, TheDemoProfileIsShownAndBecomesTheUsersOwnAtTheFirstSave) {
    ASSERT_TRUE(QFileInfo(shippedDemo).isFile()) << "scripts/make-demo-profile writes it";
    const QByteArray demoBytes = readAll(shippedDemo);
    {
        // The session lives in this inner block, so it is gone before the files are read and
        // compared below.
        AppSession session(settings);
        session.setInitialSettings(shippedDemo);
        session.start();
        AppWindows& w = session.windows();
        OptionsDialog& o = w.options();
        EXPECT_EQ(o.text(routeSound), QStringLiteral("sounds/route.wav"));
        EXPECT_EQ(o.text(QStringLiteral("txtSelectSound[7]")), QStringLiteral("sounds/stop.wav"));
        EXPECT_EQ(o.text(QStringLiteral("txtSelectSound[4]")), QStringLiteral("sounds/chime1.wav"));
        EXPECT_EQ(w.panel().scrollBar(0)->barValue(), DemoProfile::scrollSpeed);
        EXPECT_EQ(w.board().stopNameSign().scrollSpeed(), DemoProfile::scrollSpeed);
        EXPECT_EQ(w.board().cell(1).backColor(), 0x000000u);
        EXPECT_EQ(w.board().stopNameSign().backColor(), 0x000000u);
        EXPECT_TRUE(o.isChecked(QStringLiteral("chkUseSeiriPrev")));
        // The panel's plate says 次は beside the sign, so the sign does not
        // say it again; no cell holds anything but fares.
        EXPECT_EQ(w.board().stopNameSign().prefixMode(), 0);
        for (const char* infoDigit : {"Check3[0]", "Check3[1]", "Check3[2]", "Check3[3]"})
            EXPECT_FALSE(o.isChecked(QString::fromLatin1(infoDigit))) << infoDigit;
        // Where the maker's windows stood is not taken: the first start's places.
        EXPECT_EQ(w.board().pos(), QPoint(0, 0));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        EXPECT_EQ(w.panel().frameGeometry().bottomRight(), screen.bottomRight());
        EXPECT_FALSE(QFileInfo::exists(settings));
        session.saveSettings();
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(readAll(shippedDemo), demoBytes) << "the shipped profile is never written";
    // Everything but the window places is the profile's.
    SettingsImage saved = parse(readAll(settings));
    const SettingsImage demo = parse(demoBytes);
    // The window places come from this run's screen, so the demo's are copied in before the byte
    // comparison; a difference in the other written settings still shows.
    saved.panel.left = demo.panel.left;
    saved.panel.top = demo.panel.top;
    saved.board = demo.board;
    EXPECT_EQ(SettingsLayout::write(saved), demoBytes);
}

TEST_F(FirstStart, AnExistingSettingsFileWinsOverTheDemoProfile) {
    {
        AppSession first(settings);
        first.start();
        first.saveSettings(); // design defaults, no sounds
    }
    AppSession second(settings);
    second.setInitialSettings(shippedDemo);
    second.start();
    EXPECT_TRUE(second.windows().options().text(routeSound).isEmpty());
}

TEST_F(FirstStart, TheShippedDemoProfileIsWhatTheProgramWrites) {
    const QString made = home.filePath(QStringLiteral("demo.in4"));
    ASSERT_TRUE(DemoProfile::write(made));
    EXPECT_EQ(readAll(made), readAll(shippedDemo))
        << "samples/demo.in4 is out of date: run scripts/make-demo-profile";
}

TEST(DemoScroll, TheLongestSampleNameCrossesTheSignInAboutSixSeconds) {
    // 市立中央図書館入口: 9 cells of 54 px.
    constexpr int stripWidth = 9 * 54;
    constexpr int window = 432;
    StopNameScroll scroll;
    scroll.start(stripWidth, window, window);
    // Starts at 1 because the pass that ends the scroll leaves the loop before the increment: if
    // the third call returns true, two increments have run and passes is 3. The upper bound ends
    // the loop if the scroll never finishes.
    int passes = 1;
    while (!scroll.pass(DemoProfile::scrollSpeed) && passes < 100000)
        ++passes;
    const double seconds = passes * StopNameScroll::passIntervalNs / 1e9;
    EXPECT_GT(seconds, 5.0);
    EXPECT_LT(seconds, 7.0);
}

} // namespace
