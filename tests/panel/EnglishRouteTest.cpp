#include "PanelFixture.h"
#include "RecordingSpeech.h"

#include "controls/stopname/ManualClock.h"
#include "controls/stopname/ui/StopNameSign.h"
#include "panel/core/KeypadEntry.h"
#include "sound/core/SpeechEngine.h"
#include "sound/ui/Broadcast.h"
#include "sound/ui/EnglishSpeech.h"
#include "sound/ui/HeldWait.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Route 12 with English on, set from the keypad as an operator does: the
// sign takes the stops' English names (the route's own file first, else
// the reading in Latin letters) and shows them in turn; each announcement
// is followed by its English.
class EnglishRoute : public PanelFixture {
protected:
    void setRoute12() {
        pressKeys({KeypadEntry::routeKey, 1, 2});
        QTest::mouseClick(panel().resetButton(1), Qt::LeftButton);
        ASSERT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    }
    StopNameSign& sign() { return board().stopNameSign(); }

    ManualClock clock;
    QStringList spoken;
};

TEST_F(EnglishRoute, TheSignAndTheBroadcastSayEachStopInEnglishToo) {
    speechFactory = [this] { return std::make_unique<RecordingSpeech>(spoken); };
    tape().startSpeech();
    dir.write("12en.csv", "2,City Hall\r\n");
    options().setChecked(QStringLiteral("chkEnglish"), true);
    sign().setClock(&clock);
    setRoute12();
    ASSERT_NE(tape().english(), nullptr);
    HeldWait::until([this] { return !sign().englishName().isEmpty(); }, 30000);
    EXPECT_EQ(sign().name(), QStringLiteral("駅前"));
    EXPECT_EQ(sign().englishName(), QStringLiteral("Ekimae")) << "from the reading";
    EXPECT_FALSE(sign().showsEnglish());

    HeldWait::until([this] { return tape().english()->allReady(); }, 30000);
    QSignalSpy english(tape().english(), &EnglishSpeech::speechStarted);
    tape().forwardClicked(); // the greeting: no English of its own
    tape().forwardClicked(); // 次は、市役所前です。 and the board steps
    EXPECT_EQ(run().state().currentRow(), 2);
    EXPECT_EQ(sign().englishName(), QStringLiteral("City Hall")) << "the route's own name";
    HeldWait::until([&english] { return !english.isEmpty(); }, 3000);
    ASSERT_EQ(english.size(), 1);
    EXPECT_EQ(english[0][1].toString(), QStringLiteral("The next stop is City Hall."));
    ASSERT_EQ(spoken.size(), 2);

    clock.advanceMs(StopNameSign::fitHoldSeconds * 1000);
    sign().runDueSwitch();
    EXPECT_TRUE(sign().showsEnglish());

    // Turned off in the options, the English leaves the board at once.
    options().setChecked(QStringLiteral("chkEnglish"), false);
    windows->commitOptions();
    EXPECT_EQ(tape().english(), nullptr);
    EXPECT_TRUE(sign().englishName().isEmpty());
    EXPECT_FALSE(sign().showsEnglish());
    EXPECT_EQ(sign().name(), QStringLiteral("市役所前"));
    sign().setClock(nullptr);
}

TEST_F(EnglishRoute, WithTheOptionOffTheBoardStaysJapanese) {
    setRoute12();
    EXPECT_EQ(tape().english(), nullptr);
    EXPECT_TRUE(sign().englishName().isEmpty());
    EXPECT_TRUE(signShows(QStringLiteral("駅前")));
}

} // namespace
