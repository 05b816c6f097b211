/*
 * Checks on real files how SettingsFile cleans up after a killed save and how it writes through
 * links. Each test lays out its files in temporary folders, calls removeStrayTemporaries() or
 * write() on the settings path, and then looks at the bytes, inodes and folder contents that
 * remain. Both calls must act on the file a symlink points to, while a hard-linked file must stay
 * the same file under both names.
 */
#include "settings/core/SettingsFile.h"
#include "support/CaseName.h"
#include "support/KilledSaveLeftover.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that cannot be opened reads as empty, so a missing file fails any comparison with real
// contents.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives 0 when stat fails. stat follows symlinks, so for one of those this would be the target's
// inode.
ino_t inodeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// An empty `file` asks for a leftover as a killed save makes it; any other name is written as a
// file of the user's.
struct StrayCase {
    std::string name;
    QString file;
    bool removed;

    friend void PrintTo(const StrayCase& row, std::ostream* out) { *out << row.name; }
};

class AtTheNextStart : public ::testing::TestWithParam<StrayCase> {};

// Files the user keeps beside the settings are theirs, whatever their name;
// only what a killed save of this program left goes.
TEST_P(AtTheNextStart, OnlyTheTemporaryFilesOfAKilledSaveAreRemoved) {
    TempDir dir;
    const QString path = dir.write(QStringLiteral("fareboard.in4"), "settings");
    const QString left = GetParam().file.isEmpty()
                             ? writeKilledSaveLeftover(dir, QStringLiteral("fareboard.in4"))
                             : dir.write(GetParam().file, "users own");
    // Every row is given the same age, so a user's file cannot have been kept merely for being
    // recent.
    ASSERT_TRUE(setChangedAnHourAgo(left));
    SettingsFile(path).removeStrayTemporaries();
    EXPECT_EQ(QFileInfo::exists(left), !GetParam().removed);
    EXPECT_EQ(bytesOf(path), "settings");
}

// The names close in on the real pattern from several sides: wrong length, a digit, one case only,
// another base name, no dot. SixMixedCaseLetters must stay as well, so six mixed-case letters
// after the dot are not reason enough to delete a file.
INSTANTIATE_TEST_SUITE_P(
    Settings, AtTheNextStart,
    ::testing::Values(StrayCase{"TemporaryOfAKilledSave", QString(), true},
                      StrayCase{"UsersBackup", QStringLiteral("fareboard.in4.backup"), false},
                      StrayCase{"UsersNote", QStringLiteral("fareboard.in4.mynote"), false},
                      StrayCase{"SixMixedCaseLetters", QStringLiteral("fareboard.in4.AbCdEf"),
                                false},
                      StrayCase{"AllLowerCase", QStringLiteral("fareboard.in4.qwerty"), false},
                      StrayCase{"KeptCopy", QStringLiteral("fareboard.in4.bak"), false},
                      StrayCase{"OlderKeptCopy", QStringLiteral("fareboard.in4.bak.1"), false},
                      StrayCase{"DigitInTheSuffix", QStringLiteral("fareboard.in4.AbC1Ef"), false},
                      StrayCase{"SevenLetters", QStringLiteral("fareboard.in4.AbCdEfG"), false},
                      StrayCase{"AnotherProgramsFile", QStringLiteral("other.in4.AbCdEf"), false},
                      StrayCase{"NotASuffix", QStringLiteral("fareboard.in4AbCdEf"), false}),
    CaseName());

TEST(SettingsFileLinks, TheTemporaryBesideASymlinksTargetIsRemovedToo) {
    TempDir dir;
    TempDir elsewhere;
    const QString target = elsewhere.write(QStringLiteral("shared.in4"), "settings");
    // The leftover lies in the target's folder and carries the target's name, not the link's, so
    // the clean-up has to resolve the link before it searches.
    const QString stray = writeKilledSaveLeftover(elsewhere, QStringLiteral("shared.in4"));
    const QString path = dir.filePath(QStringLiteral("fareboard.in4"));
    ASSERT_TRUE(QFile::link(target, path));
    SettingsFile(path).removeStrayTemporaries();
    EXPECT_FALSE(QFileInfo::exists(stray));
    EXPECT_EQ(bytesOf(target), "settings");
}

TEST(SettingsFileLinks, AHardLinkedFileKeepsItsInodeAndTakesTheExactNewLength) {
    TempDir dir;
    const QString other = dir.write(QStringLiteral("other-name.in4"), QByteArray(900, 'o'));
    const QString path = dir.filePath(QStringLiteral("fareboard.in4"));
    ASSERT_EQ(::link(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
    // Replacing the file by a rename would give `path` a new inode and leave the other name with
    // the old contents.
    const ino_t inode = inodeOf(path);

    // The file goes from 900 bytes to 5000 and then to 5. The second step shows that the old tail
    // is cut off, not left behind the new text.
    for (const QByteArray& content : {QByteArray(5000, 'l'), QByteArray("short")}) {
        ASSERT_FALSE(SettingsFile(path).write(content));
        EXPECT_EQ(inodeOf(path), inode);
        EXPECT_EQ(bytesOf(other), content);
    }
    // Just the two names of the one file; a temporary left by either write would make it three.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST(SettingsFileLinks, ASymlinkIsWrittenThroughToItsTarget) {
    TempDir dir;
    TempDir elsewhere;
    const QString target = elsewhere.write(QStringLiteral("shared.in4"), "old settings");
    const QString path = dir.filePath(QStringLiteral("fareboard.in4"));
    ASSERT_TRUE(QFile::link(target, path));
    // The new text is shorter than the old, so the comparison below would also notice old bytes
    // left at the end.
    ASSERT_FALSE(SettingsFile(path).write("new"));
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(bytesOf(target), "new");
    // Looks in the target's folder, so a temporary left beside the real file would show up.
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{"shared.in4"});
}

} // namespace
