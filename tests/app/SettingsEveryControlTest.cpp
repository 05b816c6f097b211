// Every control the settings file carries, set to random values through the
// windows, survives an exit and a fresh start: the restored program's
// records are byte for byte those of the program that exited.

#include "ProgramFolder.h"
#include "RandomOptions.h"
#include "app/ui/AppSession.h"
#include "board/ui/BoardWindow.h"
#include "controls/digit/ui/DigitCell.h"
#include "panel/ui/ControlPanel.h"
#include "platform/ui/MessageBox.h"
#include "settings/core/SettingsLayout.h"
#include "settings/ui/OptionsDialog.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// The image of a running program, as it would save it.
SettingsImage recordsOf(AppSession& session) {
    SettingsImage records;
    records.options = session.windows().options().model();
    // The board numbers its cells from 1 and the records from 0, so cell 1 goes into cells[0].
    for (int i = 1; i <= SettingsImage::cellCount; ++i) {
        const DigitCell& cell = session.windows().board().cell(i);
        records.cells[size_t(i - 1)] = {static_cast<int16_t>(cell.shift()),
                                        static_cast<int16_t>(cell.zeroRule()),
                                        static_cast<int16_t>(cell.zeroFill())};
    }
    records.panel = session.windows().panel().panelState();
    const BoardWindow::WindowPlace form = session.windows().board().windowPlace();
    records.board = {form.left, form.top};
    return records;
}

class SettingsEveryControl : public ::testing::TestWithParam<quint32> {
protected:
    // A box nobody expects fails the test, yet still gets an answer, so the program runs on
    // instead of waiting. ADD_FAILURE does not end the test.
    void SetUp() override {
        MessageBox::setHandler([](const MessageBox::Request& request) {
            ADD_FAILURE() << "unexpected box: " << request.text.toStdString();
            return MessageBox::Answer::Yes;
        });
    }
    void TearDown() override { MessageBox::setHandler({}); }

    ProgramFolder folder;
};

TEST_P(SettingsEveryControl, ComeBackAfterAnExitAndAFreshStart) {
    QRandomGenerator random(GetParam());
    // Declared outside the block because the first session is destroyed at its end, before the
    // second one starts from the same file.
    SettingsImage saved;
    {
        AppSession first(folder.settingsPath());
        first.start();
        randomizeOptions(first.windows().options(), random);
        for (int i = 1; i <= SettingsImage::cellCount; ++i) {
            DigitCell& cell = first.windows().board().cell(i);
            cell.setZeroRule(int(random.bounded(4)));
            cell.setZeroFill(int(random.bounded(5)));
            cell.setShift(int(random.bounded(4)));
        }
        // Anywhere wholly on the screen: a window partly off it comes back
        // wholly on it.
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        for (QWidget* window : {static_cast<QWidget*>(&first.windows().board()),
                                static_cast<QWidget*>(&first.windows().panel())}) {
            // frameGeometry includes the title bar and borders. bounded excludes its limit, so a
            // frame 621 wide on a screen 800 wide leaves room for x from 0 to 178. The window must
            // be smaller than the screen, as the limit has to be positive.
            const QSize room = screen - window->frameGeometry().size();
            window->move(int(random.bounded(room.width())), int(random.bounded(room.height())));
        }
        first.windows().panel().sendEntryFrameBack(int(random.bounded(2)));
        // Taken after the last change and before the close, while the windows can still be read.
        saved = recordsOf(first);
        // The exit question is a box the test expects, so it must not reach the handler that
        // reports a failure.
        MessageBox::setHandler([](const MessageBox::Request&) { return MessageBox::Answer::Yes; });
        first.windows().panel().close(); // the exit question, answered Yes, saves
    }
    ASSERT_TRUE(QFileInfo::exists(folder.settingsPath()));
    // Puts the failing handler back: the second start has to get by without a box.
    SetUp();
    AppSession next(folder.settingsPath());
    next.start();
    const SettingsImage restored = recordsOf(next);
    // Comparing the written bytes covers whatever the layout stores without naming the fields
    // here.
    EXPECT_EQ(SettingsLayout::write(restored), SettingsLayout::write(saved));
    // Equal records alone would also pass if the options had never been changed; these two checks
    // show that values set by randomizeOptions came through.
    EXPECT_EQ(restored.options.ticket.fixedDate, QStringLiteral("2024/05/03"));
    EXPECT_TRUE(restored.options.folders.fareData.startsWith(QStringLiteral("/データ/")));
    // What a cell displays is not among the compared records; after a fresh start the sampled
    // cells hold a single blank.
    for (int n : {1, 20, 40})
        EXPECT_EQ(next.windows().board().cell(n).value(), QVariant(QStringLiteral(" ")));
}

INSTANTIATE_TEST_SUITE_P(Seeds, SettingsEveryControl, ::testing::Values(1u, 2u, 3u));

} // namespace
