// The settings file under real faults: a full tmpfs, a read-only bind
// mount, reads failing with EIO (a preloaded shim) and a process killed in
// the middle of saving. None of them may cost the operator the settings.
#include "SettingsProgram.h"
#include "settings/core/SettingsLayout.h"
#include "support/CaseName.h"
#include "support/ReadFault.h"
#include "support/ScratchMount.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// A complete settings file in which only the fare folder is set. The folder acts as a marker that
// tells the old contents from the new ones.
QByteArray settingsWithFareFolder(const QString& folder) {
    SettingsImage records;
    records.options.folders.fareData = folder;
    return SettingsLayout::write(records);
}

// Leftovers of a save: anything named after the file but the file itself.
QStringList strays(const QString& folder) {
    // The dot before the star keeps the settings file itself out. A copy put aside as .bak does
    // match, so an empty result rules that out too.
    return QDir(folder).entryList({QStringLiteral("fareboard.in4.*")}, QDir::Files | QDir::Hidden);
}

enum class Link { None, Hard, Symbolic };

struct FullDiskCase {
    std::string name;
    Link link;

    // Lets gtest name the row in a failure instead of dumping its bytes.
    friend void PrintTo(const FullDiskCase& row, std::ostream* out) { *out << row.name; }
};

class SavingOnAFullDisk : public CaughtMessages,
                          public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(SavingOnAFullDisk, FailsWithCode61AndLeavesTheOldFileByteForByte) {
    // Kept to 64 KiB so that filling it takes little. Mounting may not be possible on the machine
    // at hand, and then the test is skipped, not failed.
    ScratchMount disk(ScratchMount::Tmpfs{64 * 1024});
    if (!disk.ok())
        GTEST_SKIP() << disk.failure().toStdString();
    const QString target = disk.filePath(QStringLiteral("target.in4"));
    const QString path = disk.filePath(QStringLiteral("fareboard.in4"));
    const QByteArray before = settingsWithFareFolder(QStringLiteral("/old"));
    {
        // For a plain file the settings go straight to `path`; otherwise they go to `target`, and
        // `path` becomes a link to it below. The block ends before the links are made, so the file
        // is closed and its contents written out by then.
        QFile file(GetParam().link == Link::None ? path : target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(before), before.size());
    }
    if (GetParam().link == Link::Hard) {
        ASSERT_EQ(
            ::link(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
    }
    if (GetParam().link == Link::Symbolic) {
        ASSERT_TRUE(QFile::link(target, path));
    }
    // Must come after the file and its links have been made, since they need space as well, and
    // before the save that is meant to run out of it.
    disk.fill();

    SettingsProgram program;
    // Longer than a page, so even a write in place needs space the disk lacks.
    program.options.setText(QStringLiteral("Text2[0]"), QString(6000, 'x'));
    program.settings(path).save();

    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("エラー Code:61\r\n内容:")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(path)) << messages[0].toStdString();
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(strays(disk.path()), QStringList());
    // A save that replaced the link with a file of its own would pass the byte comparison above,
    // so the link is checked separately.
    if (GetParam().link == Link::Symbolic) {
        EXPECT_TRUE(QFileInfo(path).isSymLink());
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, SavingOnAFullDisk,
                         ::testing::Values(FullDiskCase{"PlainFile", Link::None},
                                           FullDiskCase{"HardLinkedFile", Link::Hard},
                                           FullDiskCase{"SymlinkedFile", Link::Symbolic}),
                         CaseName());

// Shows one folder under two paths: `source` can be written, `view` cannot. Tests place files
// through `source` and let the program work through `view`. The view is declared later, so it is
// destroyed before the folder beneath it.
class ReadOnlyFolder : public CaughtMessages {
protected:
    void SetUp() override {
        CaughtMessages::SetUp();
        view.emplace(ScratchMount::ReadOnlyView{source.path()});
        // Skipping in SetUp() keeps the test body from running, so the bodies can rely on `path`
        // being set.
        if (!view->ok())
            GTEST_SKIP() << view->failure().toStdString();
        path = view->filePath(QStringLiteral("fareboard.in4"));
    }

    TempDir source;
    std::optional<ScratchMount> view;
    QString path;
};

TEST_F(ReadOnlyFolder, ASaveThereFailsWithCode75NamingTheFileAndChangesNothing) {
    const QByteArray before = settingsWithFareFolder(QStringLiteral("/old"));
    // Written after the mount was made, yet visible through it, because both paths lead to the
    // same folder.
    source.write(QStringLiteral("fareboard.in4"), before);

    SettingsProgram program;
    program.options.setText(QStringLiteral("Text2[0]"), QStringLiteral("/new"));
    program.settings(path).save();

    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("エラー Code:75\r\n内容:")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(path)) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("読み取り専用"))) << messages[0].toStdString();
    EXPECT_EQ(bytesOf(path), before);
}

TEST_F(ReadOnlyFolder, ADamagedFileThatCannotBePutAsideIsLeftAloneAtTheExit) {
    // The first 100 bytes of a good file, so it breaks off in the middle of the settings.
    const QByteArray damaged = settingsWithFareFolder(QStringLiteral("/old")).left(100);
    source.write(QStringLiteral("fareboard.in4"), damaged);

    SettingsProgram program;
    // One store does both the load and the save. After the failed load its save must neither write
    // nor report again, which is why the message count stays at 1.
    SettingsStore settings = program.settings(path);
    settings.load();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("エラー Code:62\r\n内容:")));
    EXPECT_TRUE(messages[0].contains(
        QStringLiteral("終了しても元のファイル %1 には書き込みません").arg(path)))
        << messages[0].toStdString();
    settings.save();
    EXPECT_EQ(messages.size(), 1) << allMessages();
    EXPECT_EQ(bytesOf(path), damaged);
}

// The settings module in a process of its own.
class SettingsProcess : public CaughtMessages {
protected:
    // An ASSERT in here leaves only this function, not the test that called it. If the start
    // fails, the caller stops at its own wait for the process. Standard error is passed through,
    // so standard output holds only what the probe prints there.
    static void startProbe(QProcess& probe, const QString& mode, const QString& file) {
        probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        probe.start(QStringLiteral(SETTINGS_PROBE_PATH), {mode, file});
        ASSERT_TRUE(probe.waitForStarted(10000)) << probe.errorString().toStdString();
    }

    TempDir dir;
    // Initialised from `dir`, so it has to be declared after it.
    QString path = dir.filePath(QStringLiteral("fareboard.in4"));
};

TEST_F(SettingsProcess, AReadFailingWithEioIsReportedAndTheFileIsPutAsideWhole) {
    const QByteArray before = settingsWithFareFolder(QStringLiteral("/kept"));
    dir.write(QStringLiteral("fareboard.in4"), before);

    QProcess probe;
    // The environment is read when the process starts, so it must be set before startProbe(). It
    // applies to the child alone; bytesOf() in this process still reads the file normally.
    probe.setProcessEnvironment(readFaultEnvironment(QStringLiteral(READ_FAULT_SHIM_PATH), path));
    startProbe(probe, QStringLiteral("start-and-exit"), path);
    ASSERT_TRUE(probe.waitForFinished(60000));
    const QString output = QString::fromUtf8(probe.readAllStandardOutput());
    EXPECT_EQ(probe.exitCode(), 0) << output.toStdString();

    EXPECT_TRUE(output.startsWith(QStringLiteral("エラー Code:75\r\n内容:")))
        << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("入出力エラー"))) << output.toStdString();
    EXPECT_TRUE(output.contains(path + QStringLiteral(".bak"))) << output.toStdString();
    // One separator in the output stands for one message: the failed read must not be reported a
    // second time at the exit.
    EXPECT_EQ(output.count(QStringLiteral("\n--\n")), 1) << output.toStdString();
    EXPECT_EQ(bytesOf(path + QStringLiteral(".bak")), before);
    SettingsImage written;
    // read() yields something that tests true on failure, hence ASSERT_FALSE for a good file. The
    // probe's own value must be in the new file while the old bytes sit in the .bak copy.
    ASSERT_FALSE(SettingsLayout::read(bytesOf(path), written));
    EXPECT_EQ(written.options.folders.fareData, QStringLiteral("/after-exit"));
}

// Blocks until a file whose name starts with `prefix` is created in the
// watched folder from now on, or a few seconds have passed.
void waitForCreation(int watch, const QByteArray& prefix) {
    // The buffer is read as inotify_event records below, so it needs their alignment.
    alignas(inotify_event) char buffer[4096];
    // Ends when the queue is empty, which works only on a non-blocking descriptor; on a blocking
    // one this loop would wait for ever.
    while (::read(watch, buffer, sizeof buffer) > 0) {
        // older creations do not count
    }
    pollfd ready{watch, POLLIN, 0};
    // The five seconds count for each poll, so creations with other names start the wait anew.
    while (::poll(&ready, 1, 5000) > 0) {
        const ssize_t length = ::read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // The length is zero when an event carries no name. The name is padded with zero
            // bytes, and QByteArray stops at the first of them.
            if (event->len > 0 && QByteArray(event->name).startsWith(prefix))
                return;
            // Records vary in size: the next one begins after the fixed part plus the padded name.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
}

TEST_F(SettingsProcess, AKilledSaveLeavesTheOldOrTheNewFileAndNoStrayAfterTheNextStart) {
    // The two folders take 2 and 201 characters, so a file mixed from two saves would hardly pass
    // for either of them.
    const QString shortFolder = QStringLiteral("/a");
    const QString longFolder = QStringLiteral("/") + QString(200, 'b');
    // Opened non-blocking because waitForCreation() empties the queue first, and set up before the
    // first probe runs.
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_CREATE), 0);
    constexpr int rounds = 12;
    for (int round = 0; round < rounds; ++round) {
        QProcess probe;
        // Each round uses the same path, so a probe starts on whatever the previous kill left
        // behind.
        startProbe(probe, QStringLiteral("save-loop"), path);
        // The probe's first output shows that a save has gone through, so a settings file exists
        // before the kill.
        ASSERT_TRUE(probe.waitForReadyRead(60000)) << "the probe never saved";
        // Half the kills at a random moment, half just as a save has made
        // its temporary file.
        if (round % 2 == 0)
            QThread::usleep(QRandomGenerator::global()->bounded(20000));
        else
            waitForCreation(watch, "fareboard.in4.");
        ::kill(pid_t(probe.processId()), SIGKILL); // no handler runs, mid-save or not
        // Once the process has ended nothing writes the file any more, so the bytes read next are
        // final.
        ASSERT_TRUE(probe.waitForFinished(10000));

        const QByteArray bytes = bytesOf(path);
        SettingsImage left;
        ASSERT_FALSE(SettingsLayout::read(bytes, left)) << "round " << round;
        // Writing the parsed settings again must give the same bytes. This catches leftovers of
        // another save that read() alone might let pass.
        EXPECT_EQ(bytes, SettingsLayout::write(left)) << "round " << round;
        EXPECT_TRUE(left.options.folders.fareData == shortFolder ||
                    left.options.folders.fareData == longFolder)
            << "round " << round;
    }
    ::close(watch);
    // Only printed, not checked, because the number depends on where in a save each kill landed.
    std::printf("temporary files left by %d killed saves: %d\n", rounds,
                int(strays(dir.path()).size()));

    // The next start is a process of its own: what the killed ones left
    // is older than it and theirs.
    QProcess next;
    startProbe(next, QStringLiteral("start-and-exit"), path);
    ASSERT_TRUE(next.waitForFinished(60000));
    // No output means that the start found nothing to report, and the next line that it cleared
    // away the strays.
    EXPECT_EQ(next.readAllStandardOutput(), QByteArray());
    EXPECT_EQ(strays(dir.path()), QStringList());
}

} // namespace
