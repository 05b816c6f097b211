// The options window is made only when the operator first opens it: the
// start-up, the board it shows and the settings file the exit writes are the
// same whether the window was ever made or not.

#include "ProgramFolder.h"
#include "RandomOptions.h"
#include "app/ui/AppSession.h"
#include "board/ui/BoardWindow.h"
#include "panel/ui/ControlPanel.h"
#include "platform/core/Clock.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "settings/core/SettingsImage.h"
#include "settings/core/SettingsLayout.h"
#include "settings/ui/OptionsDialog.h"
#include "support/OptionsDialogProbe.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What one run shows and leaves behind.
struct RunResult {
    QImage board;
    QByteArray savedFile;
    bool windowMadeByStart = true;
};

class OptionsOnDemand : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setFixed(QDateTime(QDate(2025, 6, 1), QTime(9, 0)));
        MessageBox::setHandler([](const MessageBox::Request& request) {
            if (request.text != QStringLiteral("ミルボアを終了しますか？"))
                ADD_FAILURE() << "unexpected box: " << request.text.toStdString();
            return MessageBox::Answer::Yes;
        });
    }
    void TearDown() override {
        MessageBox::setHandler({});
        ModalDialog::setDriver({});
        Clock::setFixed(QDateTime());
    }

    // Starts from the folder's settings file (if any), makes the options
    // window or not, and exits as the operator does.
    RunResult run(bool makeWindow) {
        RunResult result;
        AppSession session(folder.settingsPath());
        session.start();
        result.windowMadeByStart = session.windows().optionsWindowMade();
        if (makeWindow)
            session.windows().options();
        result.board = session.windows().board().grab().toImage();
        session.windows().panel().close(); // the exit question, answered Yes, saves
        result.savedFile = bytesOf(folder.settingsPath());
        return result;
    }

    // A settings file of random options, written by a run's exit.
    void writeRandomSettings(quint32 seed) {
        QRandomGenerator random(seed);
        AppSession first(folder.settingsPath());
        first.start();
        randomizeOptions(first.windows().options(), random);
        first.windows().options().applyOptions();
        first.windows().panel().close();
    }

    ProgramFolder folder;
};

TEST_F(OptionsOnDemand, AFirstStartSavesTheSameFileWithOrWithoutTheWindow) {
    const RunResult without = run(false);
    QFile::remove(folder.settingsPath());
    const RunResult with = run(true);
    EXPECT_FALSE(without.windowMadeByStart);
    ASSERT_FALSE(without.savedFile.isEmpty());
    EXPECT_EQ(without.savedFile, with.savedFile);
    EXPECT_EQ(without.board, with.board);
}

class SavedOptions : public OptionsOnDemand, public ::testing::WithParamInterface<quint32> {};

TEST_P(SavedOptions, ComeBackTheSameWithOrWithoutTheWindow) {
    writeRandomSettings(GetParam());
    const QByteArray written = bytesOf(folder.settingsPath());
    const RunResult without = run(false);
    EXPECT_FALSE(without.windowMadeByStart);
    EXPECT_EQ(without.savedFile, written); // nothing changed, nothing lost
    const RunResult with = run(true);
    EXPECT_EQ(with.savedFile, written);
    EXPECT_EQ(without.board, with.board);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SavedOptions, ::testing::Values(4u, 5u, 6u));

// The operator opens the window, sees its first page only and presses OK:
// the file OK writes holds every other page's values byte for byte, and
// none of those pages was made.
TEST_P(SavedOptions, OkAfterOnlyTheFirstPageWritesTheSameFile) {
    writeRandomSettings(GetParam());
    const QByteArray written = bytesOf(folder.settingsPath());
    AppSession session(folder.settingsPath());
    session.start();
    QStringList madePages;
    ModalDialog::setDriver([&](QDialog& dialog) {
        auto& window = static_cast<OptionsDialog&>(dialog);
        for (const char* other : {"Check1", "Check3[0]", "Check4", "txtSelectSound[0]",
                                  "chkUseSeiriPrev", "chkStopChime"}) {
            if (window.isMade(QString::fromLatin1(other)))
                madePages << QString::fromLatin1(other);
        }
        qobject_cast<QAbstractButton*>(window.control(QStringLiteral("Command4")))->click();
        return 1;
    });
    QFile::remove(folder.settingsPath());
    QTest::mouseClick(session.windows().panel().optionsButton(), Qt::LeftButton);
    EXPECT_TRUE(madePages.isEmpty()) << madePages.join(u' ').toStdString();
    EXPECT_EQ(bytesOf(folder.settingsPath()), written);
    session.windows().panel().close();
    EXPECT_EQ(bytesOf(folder.settingsPath()), written);
}

TEST_F(OptionsOnDemand, TheWindowIsMadeWhenTheOperatorOpensItAndShowsTheRestoredOptions) {
    writeRandomSettings(7);
    AppSession session(folder.settingsPath());
    session.start();
    const Options before = session.windows().optionsModel();
    ASSERT_FALSE(session.windows().optionsWindowMade());
    bool shown = false;
    ModalDialog::setDriver([&](QDialog& dialog) {
        auto& window = static_cast<OptionsDialog&>(dialog);
        shown = true;
        EXPECT_EQ(OptionsDialogProbe(window).fareFolder(), before.folders.fareData);
        EXPECT_EQ(window.isChecked(QStringLiteral("Check3[0]")), before.infoDigits.rowNumber.shown);
        // The list follows its box, as a click on the box would leave it.
        EXPECT_EQ(OptionsDialogProbe(window).isControlEnabled(QStringLiteral("Combo4[0]")),
                  before.infoDigits.rowNumber.shown);
        EXPECT_EQ(OptionsDialogProbe(window).isControlVisible(QStringLiteral("Frame6[0]")),
                  !before.panelPictures.automatic);
        EXPECT_EQ(OptionsDialogProbe(window).isControlVisible(QStringLiteral("Frame10")),
                  before.ticket.previewInUse);
        EXPECT_EQ(window.text(QStringLiteral("Label10")), QStringLiteral("2024/05/03"));
        return 1;
    });
    QTest::mouseClick(session.windows().panel().optionsButton(), Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(session.windows().optionsWindowMade());
    session.windows().panel().close();
}

// Options confirmed with OK survive a crash before the exit: OK writes the
// settings file at once.
TEST_F(OptionsOnDemand, OkWritesTheSettingsFileAtOnce) {
    AppSession session(folder.settingsPath());
    session.start();
    OptionsDialog& window = session.windows().options();
    window.setText(QStringLiteral("Text2[0]"), folder.path());
    qobject_cast<QAbstractButton*>(window.control(QStringLiteral("Command4")))->click();

    SettingsImage saved;
    ASSERT_FALSE(SettingsLayout::read(bytesOf(folder.settingsPath()), saved))
        << "no settings file after OK";
    EXPECT_EQ(saved.options.folders.fareData, folder.path());
}

} // namespace
