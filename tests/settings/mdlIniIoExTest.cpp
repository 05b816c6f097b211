/*
 * Saves and loads the settings through a real file in a temporary folder and looks at the result
 * on the program's windows. One set of windows saves and a fresh set loads, so a value can only
 * have come through the file. Other tests put altered or shortened bytes in the file and check how
 * far the load got: settings before a bad value stay applied, those after it do not, and a file
 * cut short applies nothing. Callbacks into the program are only counted, and the counts mark the
 * place where a load stopped.
 */
#include "settings/mdlIniIoEx.h"
#include "board/Form1.h"
#include "controls/digit/M_Degit.h"
#include "controls/stopname/ChimeiCtl_DX.h"
#include "platform/MessageBox.h"
#include "settings/SettingsLayout.h"
#include "settings/frmOption.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// One program's windows with the settings module over them; boxes are
// answered and remembered instead of shown.
struct Program {
    Form1 board;
    frmOption options;
    // What a save reads as the panel's state. A load does not write here but appends to
    // restoredPanels, so a test sees whether and how often the panel was restored.
    CtrlDataInfo panel;
    QList<CtrlDataInfo> restoredPanels;
    // Stays 0 in every test here whose load stops early and is 1 after a whole one, so it tells
    // whether the load reached its end.
    int setProps = 0;
    int backlights = 0;
    int plugins = 0;

    // Makes a new settings object over the same windows at each call. It holds pointers into this
    // Program, so it must not outlive it; the tests use it within one statement.
    mdlIniIoEx settings(const QString& path) {
        mdlIniIoEx::Windows windows;
        windows.board = &board;
        windows.options = &options;
        // Reads panel when it is called, not when it is set up, so the save gets the values of
        // that moment.
        windows.GetCtrlDataInfo = [this] { return panel; };
        windows.SetCtrlDataInfo = [this](const CtrlDataInfo& info) { restoredPanels.append(info); };
        windows.SetProp = [this] { ++setProps; };
        windows.optionHooks.reapplyBacklight = [this] { ++backlights; };
        windows.optionHooks.setPlgin = [this] { ++plugins; };
        return mdlIniIoEx(windows, path);
    }
};

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        MessageBox::setHandler([this](const MessageBox::Request& request) {
            messages.append(request.text);
            return MessageBox::Answer::Ok;
        });
    }
    // The handler points at this fixture, which ends with the test.
    void TearDown() override { MessageBox::setHandler({}); }

    // The file is closed, and so written out, when the function returns; a load after that sees
    // all the bytes.
    void writeFile(const QByteArray& bytes) const {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Gives empty bytes when the file cannot be opened, so an empty result may also mean that
    // there is no file.
    QByteArray fileBytes() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TempDir dir;
    // Built from dir, which must therefore stay declared above it.
    QString path = dir.filePath("fareboard.in4");
    QStringList messages;
};

// The 170 is put in beforehand to show that a load without a file leaves the board as it is. The
// load does not create the file either; that is left to a save.
TEST_F(SettingsFileTest, AMissingFileIsTheSilentFirstRun) {
    Program program;
    program.board.Degit(1).setValue(170);
    program.settings(path).LoadSettings();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(program.setProps, 0);
    EXPECT_EQ(program.board.Degit(1).Value().toInt(), 170);
}

// The first program is destroyed before the second is made, and the values differ from field to
// field, so a mix-up between two settings would show.
TEST_F(SettingsFileTest, EverythingComesBackAtTheNextStart) {
    {
        Program first;
        first.options.setText(QStringLiteral("Text2[0]"), QStringLiteral("/data/運賃"));
        first.options.setChecked(QStringLiteral("Check3[1]"), true);
        first.options.setListIndex(QStringLiteral("Combo4[1]"), 6);
        first.options.setListIndex(QStringLiteral("Combo2"), 5);
        first.options.setButtonColor(QStringLiteral("Command8[2]"), 0x00FF00);
        first.options.setButtonColor(QStringLiteral("Command9[0]"), 0x202020);
        first.options.setListIndex(QStringLiteral("Combo6"), 2);
        first.options.customColors()[5] = 0x42;
        first.board.Degit(7).setZeroMode(3);
        first.board.Degit(7).setFillZero(2);
        first.board.move(30, 45);
        first.panel.speed = 1200;
        first.panel.preview = true;
        first.settings(path).SaveSettings();
    }
    // Checked before loading, so that a failed save is not taken for a failed load.
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    Program next;
    next.settings(path).LoadSettings();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(next.options.fareFolder(), QStringLiteral("/data/運賃"));
    EXPECT_TRUE(next.options.isChecked(QStringLiteral("Check3[1]")));
    EXPECT_EQ(next.options.listIndex(QStringLiteral("Combo4[1]")), 6);
    EXPECT_EQ(next.options.listIndex(QStringLiteral("Combo2")), 5);
    EXPECT_EQ(next.options.customColors()[5], 0x42);
    EXPECT_EQ(next.board.Degit(7).ZeroMode(), 3);
    EXPECT_EQ(next.board.Degit(7).FillZero(), 2);
    // Samples of the cells: the one colour set on Command8[2] must reach them all, and the time
    // cell below as well. Their value after a load is a single blank.
    for (int n : {1, 7, 40}) {
        EXPECT_EQ(next.board.Degit(n).Value(), QVariant(QStringLiteral(" "))) << "cell " << n;
        EXPECT_EQ(next.board.Degit(n).DegitForeColor(), 0x00FF00u);
    }
    EXPECT_EQ(next.board.TimeDegit(1).DegitForeColor(), 0x00FF00u);
    // Options that belong to another control must arrive there too: the colour of Command9[0] as
    // its background, the index of Combo6 as its mode.
    EXPECT_EQ(next.board.ChimeiCtl().BackColor(), 0x202020u);
    EXPECT_EQ(next.board.ChimeiCtl().TsugiwaMode(), 2);
    EXPECT_EQ(next.board.pos(), QPoint(30, 45));
    ASSERT_EQ(next.restoredPanels.size(), 1);
    EXPECT_EQ(next.restoredPanels[0].speed, 1200);
    EXPECT_TRUE(next.restoredPanels[0].preview);
    // Each callback runs exactly once in a whole load; twice would be as wrong as not at all.
    EXPECT_EQ(next.backlights, 1);
    EXPECT_EQ(next.plugins, 1);
    EXPECT_EQ(next.setProps, 1);
}

TEST_F(SettingsFileTest, AShorterSaveLeavesNoTailOfTheLongerOne) {
    Program program;
    program.options.setText(QStringLiteral("Text2[1]"), QStringLiteral("/a/long/folder/name"));
    program.settings(path).SaveSettings();
    const qsizetype longer = fileBytes().size();
    program.options.setText(QStringLiteral("Text2[1]"), QString());
    program.settings(path).SaveSettings();
    // "/a/long/folder/name" has 19 characters of one byte each. Emptying it must shorten the file
    // by just these 19 bytes; a file not truncated would keep its old size.
    EXPECT_EQ(fileBytes().size(), longer - 19);
    SettingsImage back;
    ASSERT_FALSE(SettingsLayout::read(fileBytes(), back));
    EXPECT_EQ(back.options.folders.broadcastData, QString());
}

// -1 is a legal value on both sides and must not be refused like an index past the end of the
// list.
TEST_F(SettingsFileTest, NoSelectionIsSavedAndRestoredAsNoSelection) {
    Program first;
    first.options.setListIndex(QStringLiteral("Combo1"), -1);
    first.settings(path).SaveSettings();
    Program next;
    next.settings(path).LoadSettings();
    EXPECT_EQ(next.options.listIndex(QStringLiteral("Combo1")), -1);
}

TEST_F(SettingsFileTest, AListIndexPastItsListStopsTheLoadThere) {
    SettingsImage records;
    records.options.folders.fareData = QStringLiteral("/restored");
    // Valid indexes run from 0 to 11, so 12 is the first one that is refused.
    records.options.ticketNumbers.scheme = 12; // the scheme list has 12 entries
    writeFile(SettingsLayout::write(records));

    Program program;
    program.settings(path).LoadSettings();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("エラー Code:380\r\n内容:")))
        << messages[0].toStdString();
    EXPECT_EQ(program.options.fareFolder(), QStringLiteral("/restored")); // before the failure
    EXPECT_EQ(program.backlights, 0);                                     // after it
    EXPECT_EQ(program.setProps, 0);
}

// Scheme 5 is good and serves as a marker: Combo2 must show it although the load stops later, at
// the check box.
TEST_F(SettingsFileTest, ACheckBoxStoredAsNeitherZeroNorOneStopsTheLoadThere) {
    SettingsImage image;
    image.options.ticketNumbers.scheme = 5;
    QByteArray bytes = SettingsLayout::write(image);
    // Texts are stored at their own length, so the position is worked out for this very image.
    const int check3of1 = SettingsLayout::partOffset(image, 3) + 18; // after 3 colours, 3 fields
    // Only one byte changes and the length stays, so the load fails at the check box and not for
    // want of data.
    bytes[check3of1] = 2;
    writeFile(bytes);

    Program program;
    program.settings(path).LoadSettings();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("エラー Code:380\r\n内容:")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Check3[1]")));
    EXPECT_EQ(program.options.listIndex(QStringLiteral("Combo2")), 5); // before the failure
    EXPECT_EQ(program.backlights, 1);                                  // after the panel part
    EXPECT_FALSE(program.options.isChecked(QStringLiteral("Check3[1]")));
    // Together with the backlight count of 1, this puts the stop between the two callbacks.
    EXPECT_EQ(program.plugins, 0);
    EXPECT_EQ(program.setProps, 0);
}

TEST_F(SettingsFileTest, ACutOffFileStopsWithTheMessageAndAppliesNothing) {
    Program first;
    first.options.setText(QStringLiteral("Text2[0]"), QStringLiteral("/kept"));
    first.settings(path).SaveSettings();
    const QByteArray whole = fileBytes();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Unlike a bad value, a file that ends too early must leave even the first settings alone,
    // which is why the folder is expected empty below.
    file.write(whole.left(100));
    // Closed here, so that the 100 bytes are in the file before the load opens it.
    file.close();

    Program next;
    next.settings(path).LoadSettings();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("エラー Code:62\r\n内容:")));
    EXPECT_EQ(next.options.fareFolder(), QString());
    EXPECT_EQ(next.setProps, 0);
}

TEST_F(SettingsFileTest, AFailedSaveIsReportedAndKeepsTheOldFile) {
    Program program;
    program.settings(path).SaveSettings();
    const QByteArray before = fileBytes();
    // Without this, two failed reads would give two empty results and the comparison at the end
    // would pass.
    ASSERT_FALSE(before.isEmpty());
    // The folders in this path do not exist, so the file cannot be created and the save has to
    // report it.
    program.settings(dir.filePath("no/such/folder/fareboard.in4")).SaveSettings();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("エラー Code:75\r\n内容:")));
    EXPECT_EQ(fileBytes(), before);
}

} // namespace
