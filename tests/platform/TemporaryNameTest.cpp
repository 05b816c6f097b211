/*
 * Checks the temporary files that a save writes beside its target, and the removal of those left
 * by a save that was killed. A temporary's name holds the target's name, a marker, the maker's
 * process id and a random tail. create makes such a file and reports its descriptor, path and real
 * target; isTemporaryOf reads the name back; removeLeftovers uses name, process, age and file kind
 * to decide what may go.
 */
#include "platform/core/TemporaryName.h"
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

// A temporary whose maker still runs may belong to a save in progress, so it must stay.
enum class Maker { Ended, Running };
enum class Kind { File, Link, Folder };
enum class Changed { BeforeThisProcess, Now };

struct LeftoverCase {
    std::string name;
    QString fileName; // %1 is the id of the process that made it
    Maker maker;
    Kind kind;
    Changed changed;
    bool removed;
};

class AtAStart : public ::testing::TestWithParam<LeftoverCase> {};

// Puts one candidate beside the settings file, runs the cleanup and checks both the returned count
// and the folder.
TEST_P(AtAStart, OnlyOurTemporariesOfAnEndedSaveAreRemoved) {
    const LeftoverCase& row = GetParam();
    TempDir dir;
    const QString file = dir.write(QStringLiteral("fareboard.in4"), "settings");
    // The parent is certain to be another process and alive during the test, as a second running
    // instance would be.
    const qint64 pid = row.maker == Maker::Ended ? endedProcessId() : qint64(::getppid());
    const QString name = row.fileName.arg(pid);
    const QString path = dir.filePath(name);
    switch (row.kind) {
    case Kind::File:
        dir.write(name, "left over");
        break;
    case Kind::Link:
        // The link points at the settings file, so following it would put the real settings at
        // risk.
        ASSERT_TRUE(QFile::link(file, path));
        break;
    case Kind::Folder:
        ASSERT_TRUE(QDir(dir.path()).mkdir(name));
        break;
    }
    // A file just written is newer than this process, so its time is set back to make it look like
    // the remains of an earlier run.
    if (row.changed == Changed::BeforeThisProcess) {
        ASSERT_TRUE(setChangedAnHourAgo(path));
    }

    EXPECT_EQ(TemporaryName::removeLeftovers(file), row.removed ? 1 : 0);
    // exists follows a link to its target, so isSymLink is asked as well to see the link itself.
    EXPECT_EQ(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), !row.removed);
    EXPECT_TRUE(QFileInfo(file).isFile());
}

// The first row meets every condition for removal. Each later row breaks one of them: another
// target, an extra .txt, a living maker, a recent change, a link or a folder.
INSTANTIATE_TEST_SUITE_P(
    Names, AtAStart,
    ::testing::Values(LeftoverCase{"OursFromAKilledSave",
                                   QStringLiteral("fareboard.in4.fareboard-temp-%1-AbC1eF"),
                                   Maker::Ended, Kind::File, Changed::BeforeThisProcess, true},
                      LeftoverCase{"OursForAnotherFile",
                                   QStringLiteral("other.in4.fareboard-temp-%1-AbCdEf"),
                                   Maker::Ended, Kind::File, Changed::BeforeThisProcess, false},
                      LeftoverCase{"MarkerWithALongerTail",
                                   QStringLiteral("fareboard.in4.fareboard-temp-%1-AbCdEf.txt"),
                                   Maker::Ended, Kind::File, Changed::BeforeThisProcess, false},
                      LeftoverCase{"AnotherInstanceStillSaving",
                                   QStringLiteral("fareboard.in4.fareboard-temp-%1-AbCdEf"),
                                   Maker::Running, Kind::File, Changed::BeforeThisProcess, false},
                      LeftoverCase{"ChangedSinceThisProcessStarted",
                                   QStringLiteral("fareboard.in4.fareboard-temp-%1-AbCdEf"),
                                   Maker::Ended, Kind::File, Changed::Now, false},
                      LeftoverCase{"ALinkNamedLikeOurs",
                                   QStringLiteral("fareboard.in4.fareboard-temp-%1-AbCdEf"),
                                   Maker::Ended, Kind::Link, Changed::BeforeThisProcess, false},
                      LeftoverCase{"AFolderNamedLikeOurs",
                                   QStringLiteral("fareboard.in4.fareboard-temp-%1-AbCdEf"),
                                   Maker::Ended, Kind::Folder, Changed::BeforeThisProcess, false}),
    CaseName());

TEST(TemporaryNameCreate, TheNewFileIsOursBesideTheTargetWithTheTargetsPermissions) {
    TempDir dir;
    const QString file = dir.write(QStringLiteral("route.hy3"), "old");
    // 0640 is neither the 0600 of mkstemp nor the 0644 that a common umask gives, so a match must
    // come from the target.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    const TemporaryName::Temporary made = TemporaryName::create(file);
    // The caller owns the descriptor and closes it; the file itself stays on disk for the checks
    // below.
    ASSERT_GE(made.fd, 0);
    ::close(made.fd);
    qint64 pid = 0;
    EXPECT_EQ(QFileInfo(made.path).absolutePath(), QFileInfo(file).absolutePath());
    // Besides accepting the name, this takes the process id out of it into pid, which must be our
    // own.
    EXPECT_TRUE(TemporaryName::isTemporaryOf(QFileInfo(made.path).fileName(),
                                             QStringLiteral("route.hy3"), &pid));
    EXPECT_EQ(pid, qint64(::getpid()));
    EXPECT_EQ(made.target, QFileInfo(file).absoluteFilePath());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(made.path).constData(), &info), 0);
    // The mask drops the file type bits and keeps the permissions with setuid, setgid and sticky.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // Its own save in progress is never a leftover for this process.
    EXPECT_EQ(TemporaryName::removeLeftovers(file), 0);
    EXPECT_TRUE(QFileInfo::exists(made.path));
}

TEST(TemporaryNameCreate, ALinkIsReplacedAtTheFileItNames) {
    TempDir dir;
    // Two folders, so that a temporary beside the link can be told from one beside the file it
    // names.
    TempDir elsewhere;
    const QString target = elsewhere.write(QStringLiteral("shared.in4"), "old");
    const QString link = dir.filePath(QStringLiteral("fareboard.in4"));
    ASSERT_TRUE(QFile::link(target, link));
    const TemporaryName::Temporary made = TemporaryName::create(link);
    ASSERT_GE(made.fd, 0);
    ::close(made.fd);
    // A rename onto the link's path would replace the link and leave the shared file old, so
    // target has to be the resolved path. The canonical form also allows for links in the path of
    // the temporary folder.
    EXPECT_EQ(made.target, QFileInfo(target).canonicalFilePath());
    // Staying in the target's folder keeps both names on one file system, which rename needs.
    EXPECT_EQ(QFileInfo(made.path).absolutePath(), QFileInfo(target).canonicalPath());
    EXPECT_TRUE(TemporaryName::isTemporaryOf(QFileInfo(made.path).fileName(),
                                             QStringLiteral("shared.in4")));
}

TEST(TemporaryNameCreate, AFolderThatCannotBeWrittenGivesTheSystemsReason) {
    const TemporaryName::Temporary made =
        TemporaryName::create(QStringLiteral("/nonexistent-folder/fareboard.in4"));
    EXPECT_EQ(made.fd, -1);
    // errno is part of the result: create must return with the value of the failed call still in
    // place.
    EXPECT_EQ(errno, ENOENT);
}

} // namespace
