/*
 * Checks SettingsStore end to end, from the windows of one program through a file on disk to the
 * windows of the next. A load first reads the whole file into records, then applies them in order,
 * and commits the options only at the end. A file that is cut off therefore changes nothing, while
 * a bad value stops the load with the earlier fields already applied. The hook counters of
 * SettingsProgram show how far a load came, and the caught messages show what the user was told.
 * The later tests follow a damaged file as it is put aside and a new one is saved.
 */
#include "settings/core/SettingsStore.h"
#include "SettingsProgram.h"
#include "board/ui/BoardWindow.h"
#include "controls/digit/ui/DigitCell.h"
#include "controls/stopname/ui/StopNameSign.h"
#include "platform/ui/MessageBox.h"
#include "settings/core/SettingsFile.h"
#include "settings/core/SettingsLayout.h"
#include "settings/ui/OptionsDialog.h"
#include "support/CaseName.h"
#include "support/OptionsDialogProbe.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Program = SettingsProgram;

class SettingsFileTest : public CaughtMessages {
protected:
    QByteArray fileBytes() const { return bytesOf(path); }
    // The bytes of a file saved with a fare folder chosen.
    QByteArray savedWithFolder() {
        // This program ends with the function, so a test that loads the file afterwards gets its
        // values from the disk alone.
        Program first;
        first.options.setText(QStringLiteral("Text2[0]"), QStringLiteral("/kept"));
        first.settings(path).save();
        return fileBytes();
    }
    // Puts these bytes in the file's place, as a write cut off part way or
    // a program of an older layout leaves it.
    bool rewrite(const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) >= 0;
    }

    TempDir dir;
    // Uses dir in its initialiser, so it has to be declared after it.
    QString path = dir.filePath("fareboard.in4");
};

TEST_F(SettingsFileTest, AMissingFileIsTheSilentFirstRun) {
    Program program;
    // Any value will do: it shows that a load without a file leaves the board as it is.
    program.board.cell(1).setValue(170);
    program.settings(path).load();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
    // The options are not committed when there was nothing to load.
    EXPECT_EQ(program.setProps, 0);
    EXPECT_EQ(program.board.cell(1).value().toInt(), 170);
}

TEST_F(SettingsFileTest, EverythingComesBackAtTheNextStart) {
    {
        // The first program lives in its own block and is gone before the second starts, so the
        // file is the only link between them.
        Program first;
        first.options.setText(QStringLiteral("Text2[0]"), QStringLiteral("/data/運賃"));
        first.options.setChecked(QStringLiteral("Check3[1]"), true);
        OptionsDialogProbe(first.options).setListIndex(QStringLiteral("Combo4[1]"), 6);
        OptionsDialogProbe(first.options).setListIndex(QStringLiteral("Combo2"), 5);
        first.options.setButtonColor(QStringLiteral("Command8[2]"), 0x00FF00);
        first.options.setButtonColor(QStringLiteral("Command9[0]"), 0x202020);
        OptionsDialogProbe(first.options).setListIndex(QStringLiteral("Combo6"), 2);
        first.options.customColors()[5] = 0x42;
        first.board.cell(7).setZeroRule(3);
        first.board.cell(7).setZeroFill(2);
        first.board.move(30, 45);
        // The test changes panel, not panelState; the hook that runs before a save carries the
        // value over.
        first.panel.speed = 1200;
        first.panel.preview = true;
        first.settings(path).save();
    }
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    Program next;
    next.settings(path).load();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(OptionsDialogProbe(next.options).fareFolder(), QStringLiteral("/data/運賃"));
    EXPECT_TRUE(next.options.isChecked(QStringLiteral("Check3[1]")));
    EXPECT_EQ(OptionsDialogProbe(next.options).listIndex(QStringLiteral("Combo4[1]")), 6);
    EXPECT_EQ(OptionsDialogProbe(next.options).listIndex(QStringLiteral("Combo2")), 5);
    EXPECT_EQ(next.options.customColors()[5], 0x42);
    EXPECT_EQ(next.board.cell(7).zeroRule(), 3);
    EXPECT_EQ(next.board.cell(7).zeroFill(), 2);
    for (int n : {1, 7, 40}) {
        // A restore puts a single space in the cells, so the format comes back but no old number
        // does. The lit colour is the one chosen with Command8[2], and the clock cell below takes
        // it too.
        EXPECT_EQ(next.board.cell(n).value(), QVariant(QStringLiteral(" "))) << "cell " << n;
        EXPECT_EQ(next.board.cell(n).litColor(), 0x00FF00u);
    }
    EXPECT_EQ(next.board.clockCell(1).litColor(), 0x00FF00u);
    // These two come from Command9[0] and Combo6, which shows that the restored options reach the
    // sign and not only the options window.
    EXPECT_EQ(next.board.stopNameSign().backColor(), 0x202020u);
    EXPECT_EQ(next.board.stopNameSign().prefixMode(), 2);
    EXPECT_EQ(next.board.pos(), QPoint(30, 45));
    ASSERT_EQ(next.restoredPanels.size(), 1);
    EXPECT_EQ(next.restoredPanels[0].speed, 1200);
    EXPECT_TRUE(next.restoredPanels[0].preview);
    // Each of these hooks must run once per load; a higher count would mean work repeated while
    // the options are being restored.
    EXPECT_EQ(next.backlights, 1);
    EXPECT_EQ(next.plugins, 1);
    EXPECT_EQ(next.setProps, 1);
}

TEST_F(SettingsFileTest, AShorterSaveLeavesNoTailOfTheLongerOne) {
    Program program;
    program.options.setText(QStringLiteral("Text2[1]"), QStringLiteral("/a/long/folder/name"));
    program.settings(path).save();
    const qsizetype longer = fileBytes().size();
    program.options.setText(QStringLiteral("Text2[1]"), QString());
    program.settings(path).save();
    // The folder name has 19 characters of one byte each. A save that wrote over the old bytes
    // without shortening the file would leave the size unchanged.
    EXPECT_EQ(fileBytes().size(), longer - 19);
    SettingsImage back;
    ASSERT_FALSE(SettingsLayout::read(fileBytes(), back));
    EXPECT_EQ(back.options.folders.broadcastData, QString());
}

TEST_F(SettingsFileTest, NoSelectionIsSavedAndRestoredAsNoSelection) {
    Program first;
    OptionsDialogProbe(first.options).setListIndex(QStringLiteral("Combo1"), -1);
    first.settings(path).save();
    Program next;
    next.settings(path).load();
    // An index of -1 means that no entry is selected, and it must pass the check that refuses an
    // index past the end of a list.
    EXPECT_EQ(OptionsDialogProbe(next.options).listIndex(QStringLiteral("Combo1")), -1);
}

TEST_F(SettingsFileTest, AListIndexPastItsListStopsTheLoadThere) {
    SettingsImage records;
    records.options.folders.fareData = QStringLiteral("/restored");
    // Valid indexes run from 0 to 11, so 12 is the first one outside. It still fits the file
    // format, and the fault shows only when the value is applied.
    records.options.ticketNumbers.scheme = 12; // the scheme list has 12 entries
    dir.write(QStringLiteral("fareboard.in4"), SettingsLayout::write(records));

    Program program;
    program.settings(path).load();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("エラー Code:380\r\n内容:")))
        << messages[0].toStdString();
    EXPECT_EQ(OptionsDialogProbe(program.options).fareFolder(),
              QStringLiteral("/restored")); // before the failure
    EXPECT_EQ(program.backlights, 0);       // after it
    EXPECT_EQ(program.setProps, 0);
}

TEST_F(SettingsFileTest, ACheckBoxStoredAsNeitherZeroNorOneStopsTheLoadThere) {
    SettingsImage image;
    image.options.ticketNumbers.scheme = 5;
    QByteArray bytes = SettingsLayout::write(image);
    // Part 3 starts at 44 without texts. Three colours of 4 bytes and three fields of 2 bytes make
    // 18, so the check box is at byte 62.
    const int check3of1 = SettingsLayout::partOffset(image, 3) + 18; // after 3 colours, 3 fields
    // Changes the low byte, so the stored number becomes 2. It is patched into the bytes because
    // the record itself holds only true or false.
    bytes[check3of1] = 2;
    dir.write(QStringLiteral("fareboard.in4"), bytes);

    Program program;
    program.settings(path).load();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("エラー Code:380\r\n内容:")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Check3[1]")));
    EXPECT_EQ(OptionsDialogProbe(program.options).listIndex(QStringLiteral("Combo2")),
              5);                     // before the failure
    EXPECT_EQ(program.backlights, 1); // after the panel part
    EXPECT_FALSE(program.options.isChecked(QStringLiteral("Check3[1]")));
    // The plugin hook comes later than this check box in the load, so it must not have run,
    // whereas the backlight hook already has.
    EXPECT_EQ(program.plugins, 0);
    EXPECT_EQ(program.setProps, 0);
}

TEST_F(SettingsFileTest, ACutOffFileStopsWithTheMessageAndAppliesNothing) {
    const QByteArray whole = savedWithFolder();
    // The folder name lies within the first 100 bytes and could be read. It must still not appear
    // in the window, because nothing is applied until the whole file has been read.
    ASSERT_TRUE(rewrite(whole.left(100)));

    Program next;
    next.settings(path).load();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("エラー Code:62\r\n内容:")));
    EXPECT_EQ(OptionsDialogProbe(next.options).fareFolder(), QString());
    EXPECT_EQ(next.setProps, 0);
}

// A file saved before the stop-request block existed ends where it begins:
// it loads whole, without a message and without being put aside, and the
// block's options keep the program's own (the chime on).
TEST_F(SettingsFileTest, AFileFromBeforeTheAddedBlockLoadsWholeAndKeepsTheDefaults) {
    const QByteArray whole = savedWithFolder();
    // The added blocks take 512 - 488 = 24 bytes without texts. Counting back from the end finds
    // their start only while the chime file name is empty, since its bytes would lie inside them.
    ASSERT_TRUE(rewrite(whole.left(
        whole.size() - (SettingsLayout::emptyFileBytes - SettingsLayout::originalFileBytes))));

    Program next;
    next.settings(path).load();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(OptionsDialogProbe(next.options).fareFolder(), QStringLiteral("/kept"));
    EXPECT_TRUE(next.options.model().stopRequest.chime);
    EXPECT_EQ(next.options.model().chromaKey.color, 0x00FF00u);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".bak")));
}

TEST_F(SettingsFileTest, AFailedSaveIsReportedAndKeepsTheOldFile) {
    Program program;
    program.settings(path).save();
    // Taken before the second save, which goes to a folder that does not exist, so the comparison
    // at the end is with the good file.
    const QByteArray before = fileBytes();
    ASSERT_FALSE(before.isEmpty());
    program.settings(dir.filePath("no/such/folder/fareboard.in4")).save();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("エラー Code:75\r\n内容:")));
    EXPECT_EQ(fileBytes(), before);
}

// A settings file the load cannot take whole, and what the load makes of it.
struct DamagedFile {
    std::string name;
    // A function, so the bytes are built when the row's test runs.
    std::function<QByteArray()> bytes;
    int code;            // the load's own message
    bool partlyRestored; // fields before the fault were applied

    friend void PrintTo(const DamagedFile& row, std::ostream* out) { *out << row.name; }
};

QByteArray goodFile() {
    SettingsImage records;
    // The name takes 1 + 2 * 2 = 5 bytes, so the file has 517.
    records.options.folders.fareData = QStringLiteral("/運賃");
    return SettingsLayout::write(records);
}

// SettingsFileTest is not a parameterised fixture, so the parameter interface is added beside it.
class ADamagedFile : public SettingsFileTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(ADamagedFile, IsPutAsideBeforeTheExitWritesTheNewFile) {
    const QByteArray damaged = GetParam().bytes();
    dir.write(QStringLiteral("fareboard.in4"), damaged);

    Program program;
    // The same store does the load and the later save, as in a run of the program that starts on a
    // damaged file and saves on exit.
    SettingsStore settings = program.settings(path);
    settings.load();
    ASSERT_EQ(messages.size(), 1) << allMessages();
    const QString& message = messages[0];
    EXPECT_TRUE(message.startsWith(QStringLiteral("エラー Code:%1\r\n内容:").arg(GetParam().code)))
        << message.toStdString();
    // The message must say whether part of the file was used or the defaults apply, as the two
    // leave the user with different settings.
    EXPECT_TRUE(message.contains(GetParam().partlyRestored
                                     ? QStringLiteral("最後まで読み込めませんでした")
                                     : QStringLiteral("既定の設定を使います")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("残しました:\r\n") + path + QStringLiteral(".bak")))
        << message.toStdString();
    EXPECT_EQ(bytesOf(path + QStringLiteral(".bak")), damaged);
    // The damaged file is moved, not copied, so its old place is free for the next save.
    EXPECT_FALSE(QFileInfo::exists(path));

    settings.save();
    // Still the one message from the load, so the save went through without a report.
    EXPECT_EQ(messages.size(), 1) << allMessages();
    SettingsImage written;
    EXPECT_FALSE(SettingsLayout::read(fileBytes(), written));
    // The save must not touch the copy, as it is the only one left of the user's damaged file.
    EXPECT_EQ(bytesOf(path + QStringLiteral(".bak")), damaged);
}

// The 62 rows fail while the bytes are being read, so nothing is applied. The list index is the
// row that fails during applying, after the folder was restored, and so expects the other message.
// The last row exceeds maxBytes by the 517 bytes of the good file and is refused with 75.
INSTANTIATE_TEST_SUITE_P(
    Load, ADamagedFile,
    ::testing::Values(DamagedFile{"OneByteShort", [] { return goodFile().chopped(1); }, 62, false},
                      DamagedFile{"Empty", [] { return QByteArray(); }, 62, false},
                      DamagedFile{"NegativeTextLength",
                                  [] { return QByteArray("\xff\xff", 2) + goodFile(); }, 62, false},
                      DamagedFile{"ListIndexPastItsList",
                                  [] {
                                      SettingsImage records;
                                      records.options.ticketNumbers.scheme =
                                          12; // the scheme list has 12 entries
                                      return SettingsLayout::write(records);
                                  },
                                  380, true},
                      DamagedFile{
                          "LargerThanAnySettingsFile",
                          [] { return goodFile() + QByteArray(SettingsFile::maxBytes, '\0'); }, 75,
                          false}),
    CaseName());

TEST_F(SettingsFileTest, EachDamagedStartKeepsItsFileAndOnlyTheThreeNewestStay) {
    for (int start = 1; start <= 4; ++start) {
        // The text is not a settings file: its first two bytes, d and a, read as a length of
        // 0x6164 or 24932, far more than the few bytes that follow.
        dir.write(QStringLiteral("fareboard.in4"), "damaged " + QByteArray::number(start));
        Program program;
        program.settings(path).load();
    }
    // The copies move up by one at each start. At the fourth, 3 goes to .bak.1, 2 goes to .bak.2,
    // and the copy of the first is dropped.
    EXPECT_EQ(bytesOf(path + QStringLiteral(".bak")), "damaged 4");
    EXPECT_EQ(bytesOf(path + QStringLiteral(".bak.1")), "damaged 3");
    EXPECT_EQ(bytesOf(path + QStringLiteral(".bak.2")), "damaged 2");
    // The three copies are the only files, so the damaged file itself is gone from its place as
    // well.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(SettingsFileTest, ALinkedDamagedFileKeepsItsLinkAndIsCopiedAside) {
    TempDir elsewhere;
    const QString target = elsewhere.write(QStringLiteral("shared.in4"), "damaged");
    // The settings path is now a link to a file in another folder, as when settings are shared.
    ASSERT_TRUE(QFile::link(target, path));

    Program program;
    SettingsStore settings = program.settings(path);
    settings.load();
    EXPECT_EQ(bytesOf(path + QStringLiteral(".bak")), "damaged");
    // The copy must be a file with its own bytes. If the link had been moved instead, .bak would
    // point at the shared file and the next save would overwrite the damaged bytes.
    EXPECT_FALSE(QFileInfo(path + QStringLiteral(".bak")).isSymLink());
    settings.save();
    // The save has to write to the file behind the link. Putting a new file in the link's place
    // would cut the connection and leave the shared file damaged.
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    SettingsImage written;
    EXPECT_FALSE(SettingsLayout::read(bytesOf(target), written));
}

} // namespace
