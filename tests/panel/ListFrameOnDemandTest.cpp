// The control panel's list frame, when the keypad frame lies over it, is
// made only once the board's first frame is out: the panel's first frame,
// its look afterwards and its Tab order are those of a panel made whole.

#include "app/ui/AppWindows.h"
#include "app/ui/BoardFirstFrame.h"
#include "board/ui/BoardWindow.h"
#include "panel/ui/ControlPanel.h"
#include "panel/ui/DigitList.h"
#include "panel/ui/EntryFrame.h"
#include "platform/ui/MessageBox.h"
#include "sound/core/SpeechEngine.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

bool listFrameMade(const ControlPanel& panel) {
    return panel.findChild<DigitList*>(QStringLiteral("List2[0]")) != nullptr;
}

// A started program without speech; `keypadInFront` as a saved entry mode
// of 0 leaves it (the list frame sent back before the panel is shown).
class ListFrame : public ::testing::Test {
protected:
    void SetUp() override {
        MessageBox::setHandler([](const MessageBox::Request&) { return MessageBox::Answer::Ok; });
    }
    void TearDown() override {
        windows.reset();
        MessageBox::setHandler({});
    }

    void start(bool keypadInFront) {
        AppWindows::Speech speech;
        speech.engineFactory = [] { return nullptr; };
        windows.emplace(std::move(speech));
        if (keypadInFront)
            windows->panel().sendEntryFrameBack(0);
        windows->start();
        ASSERT_TRUE(QTest::qWaitFor([this] { return windows->firstFrame().shown(); }, 10000));
    }
    ControlPanel& panel() { return windows->panel(); }
    QImage picture() {
        QCoreApplication::processEvents();
        return panel().grab().toImage();
    }

    std::optional<AppWindows> windows;
};

TEST_F(ListFrame, BehindTheKeypadItIsMadeOnceTheBoardsFirstFrameIsOut) {
    AppWindows::Speech speech;
    speech.engineFactory = [] { return nullptr; };
    windows.emplace(std::move(speech));
    windows->panel().sendEntryFrameBack(0);
    windows->start();
    EXPECT_FALSE(listFrameMade(panel())); // not before the first frame
    ASSERT_TRUE(QTest::qWaitFor([this] { return windows->firstFrame().shown(); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([this] { return listFrameMade(panel()); }, 10000));
}

TEST_F(ListFrame, InFrontItIsMadeBeforeThePanelsFirstFrame) {
    AppWindows::Speech speech;
    speech.engineFactory = [] { return nullptr; };
    windows.emplace(std::move(speech));
    windows->start();
    EXPECT_TRUE(listFrameMade(panel()));
}

// Made late or with the panel, the frames look the same, in front or behind.
TEST_F(ListFrame, MadeLateItLooksAsMadeWithThePanel) {
    start(true);
    const QImage keypadFirst = picture();
    ASSERT_TRUE(QTest::qWaitFor([this] { return listFrameMade(panel()); }, 10000));
    EXPECT_EQ(picture(), keypadFirst); // the list frame, made, stays hidden
    panel().sendEntryFrameBack(1);
    const QImage listsLate = picture();
    windows.reset();

    start(false);
    const QImage listsWithThePanel = picture();
    panel().sendEntryFrameBack(0);
    const QImage keypadWithThePanel = picture();
    EXPECT_EQ(listsLate, listsWithThePanel);
    EXPECT_EQ(keypadFirst, keypadWithThePanel);
}

// The focus chain's controls, by name where they have one.
QStringList focusOrder(ControlPanel& panel) {
    QStringList order;
    for (QWidget* w = panel.nextInFocusChain(); w != &panel; w = w->nextInFocusChain()) {
        if (w->focusPolicy() != Qt::NoFocus)
            order << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                : w->objectName());
    }
    return order;
}

// Tab goes through the list frame's controls between the keypad frame's and
// the run controls', as in a panel made whole, however late they were made.
TEST_F(ListFrame, MadeLateItKeepsItsPlaceInTheTabOrder) {
    start(false);
    const QStringList whole = focusOrder(panel());
    windows.reset();
    start(true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return listFrameMade(panel()); }, 10000));
    EXPECT_EQ(focusOrder(panel()).join(u' ').toStdString(), whole.join(u' ').toStdString());
    const auto at = [&whole](const char* name) { return whole.indexOf(QLatin1String(name)); };
    // The panel's build order: the keypad frame, the list frame, the run
    // controls.
    ASSERT_GE(at("List2[0]"), 0);
    EXPECT_LT(at("Command1[1]"), at("List2[0]"));
    EXPECT_LT(at("List2[4]"), at("List3[0]"));
    EXPECT_LT(at("List3[2]"), at("Command1[0]"));
    EXPECT_EQ(at("Command1[0]") + 1, at("Check1"));
}

} // namespace
