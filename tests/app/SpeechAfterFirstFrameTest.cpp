// The program makes its speech engine only once the board's first frame is
// on the screen, so that loading the dictionary and the voice does not delay
// that frame; a board that never paints still gets its voice, a little later.

#include "app/ui/AppWindows.h"
#include "app/ui/BoardFirstFrame.h"
#include "board/ui/BoardWindow.h"
#include "panel/ui/ControlPanel.h"
#include "sound/core/SpeechEngine.h"
#include "sound/ui/BroadcastControls.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class SilentEngine : public SpeechEngine {
public:
    void speak(const QString&) override {}
    void stop() override {}
    int status() const override { return 0; }
    void showSettings(QWidget*, const QString&) override {}
};

struct StartCase {
    const char* name;
    bool afterFirstFrame;
    bool boardHidden;    // hidden again before it could paint
    bool madeByLoad;     // the engine exists when start returns
    bool madeAfterFrame; // it was made once the frame was out
};

class SpeechStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(SpeechStart, TheEngineIsMadeOnceAndTheBlockFollowsIt) {
    const StartCase& c = GetParam();
    const TempDir dir;
    int made = 0;
    bool frameOutWhenMade = false;
    AppWindows* windowsSeen = nullptr;
    AppWindows::Speech speech;
    speech.settingsFile = dir.filePath(QStringLiteral("speech.ini"));
    speech.osName = [] { return QStringLiteral("Linux"); };
    speech.afterFirstFrame = c.afterFirstFrame;
    speech.startLimitMs = 300;
    speech.engineFactory = [&]() -> std::unique_ptr<SpeechEngine> {
        ++made;
        frameOutWhenMade = windowsSeen && windowsSeen->firstFrame().shown();
        return std::make_unique<SilentEngine>();
    };
    AppWindows windows(std::move(speech));
    windowsSeen = &windows;
    windows.start();
    if (c.boardHidden)
        windows.board().hide();
    BroadcastControls& block = *windows.panel().broadcastControls();
    EXPECT_EQ(made, c.madeByLoad ? 1 : 0);
    EXPECT_EQ(block.caption(), QString::fromUtf8(c.madeByLoad ? "音合使用可" : "音合使用不可"));

    QTRY_COMPARE_WITH_TIMEOUT(block.caption(), QString::fromUtf8("音合使用可"), 10000);
    QTest::qWait(400); // past the limit: no second engine
    EXPECT_EQ(made, 1);
    EXPECT_EQ(frameOutWhenMade, c.madeAfterFrame);
    EXPECT_TRUE(block.isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Program, SpeechStart,
    ::testing::Values(StartCase{"AtOnceWhenNotHeld", false, false, true, false},
                      StartCase{"AfterTheBoardsFirstFrame", true, false, false, true},
                      StartCase{"AfterTheLimitWhenTheBoardNeverPaints", true, true, false, false}),
    CaseName());

} // namespace
