/*
 * Starts real shell scripts through HelperProcess and checks what they inherit and how their end
 * is reported. The scripts write what they see into files in their working folder, and the tests
 * read these once waitForFinished has returned. A run goes from start through waitForFinished or
 * kill to the Finished state, after which succeeded tells a good end from a bad one.
 */
#include "support/TempDir.h"

#include "platform/core/HelperProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

// Writes the body as an executable script. The execute permission is needed because start is given
// the script itself, and the file lasts no longer than dir.
QString script(const TempDir& dir, const QByteArray& body) {
    const QString path = dir.write(QStringLiteral("helper"), "#!/bin/sh\n" + body + "\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// An empty result can also mean that the file could not be opened.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the helper sees: its folder, its arguments, a small environment,
// nothing of ours open, no signal of ours ignored or blocked.
TEST(HelperProcess, RunsInItsFolderWithNothingOfTheBoard) {
    TempDir dir;
    const QString work = dir.filePath(QStringLiteral("work"));
    ASSERT_TRUE(QDir().mkpath(work));
    qputenv("FAREBOARD_SECRET_OF_THE_BOARD", "1");
    // Open without close-on-exec, and SIGPIPE ignored, as a library may do.
    const int leaked = ::open("/dev/null", O_RDONLY);
    // 0 to 2 are the standard streams, which a helper has anyway; the check needs a descriptor
    // above them.
    ASSERT_GE(leaked, 3);
    // An ignored signal stays ignored across exec, unlike a handler, so start has to reset it for
    // the helper.
    const auto oldPipe = std::signal(SIGPIPE, SIG_IGN);
    HelperProcess helper;
    ASSERT_TRUE(helper.start(script(dir, "pwd > out; echo \"$1|$2\" >> out; env > env; "
                                         "ls /proc/$$/fd > fds; "
                                         "grep SigIgn /proc/$$/status > signals"),
                             {QStringLiteral("one two"), QStringLiteral("三")}, work));
    // EXPECT lets the test go on after a timeout, so the signal, descriptor and environment are
    // still restored.
    EXPECT_TRUE(helper.waitForFinished(10000));
    std::signal(SIGPIPE, oldPipe);
    ::close(leaked);
    qunsetenv("FAREBOARD_SECRET_OF_THE_BOARD");
    EXPECT_TRUE(helper.succeeded());
    const QDir folder(work);
    // The first line is the working folder. "one two" must arrive as a single argument, with its
    // space intact.
    EXPECT_EQ(bytesOf(folder.filePath("out")), QFile::encodeName(work) + "\none two|三\n");
    EXPECT_FALSE(bytesOf(folder.filePath("env")).contains("FAREBOARD_SECRET"));
    EXPECT_TRUE(bytesOf(folder.filePath("env")).contains("PATH=/usr/local/bin:/usr/bin:/bin"));
    EXPECT_FALSE(bytesOf(folder.filePath("fds")).contains(QByteArray::number(leaked) + "\n"))
        << bytesOf(folder.filePath("fds")).constData();
    // The line reads SigIgn, a colon, a tab and a hexadecimal mask, so the mask is the part after
    // the tab.
    const QByteArray ignored = bytesOf(folder.filePath("signals")).split('\t').value(1).trimmed();
    // Signal n is bit n - 1 of the mask: SIGPIPE is 13 on Linux, so bit 12 (0x1000) must be clear.
    EXPECT_EQ(ignored.toULongLong(nullptr, 16) & (1ULL << (SIGPIPE - 1)), 0ULL)
        << ignored.constData();
}

// A helper started from a thread of lowest priority runs at that priority:
// the speech made ahead leaves the processor to the window.
TEST(HelperProcess, InheritsTheNiceValueAndPolicyOfItsThread) {
    TempDir dir;
    // Fields 19 and 41 of the stat line are the nice value and the scheduling policy. $$ is the
    // shell, not cut, and the script's name has no space that would shift the fields.
    const QString program = script(dir, "cut -d' ' -f19,41 /proc/$$/stat > priority");
    bool finished = false;
    // Linux keeps these settings per thread, so a thread of its own takes the low priority with it
    // when it ends and the other tests keep theirs.
    std::thread low([&] {
        ::setpriority(PRIO_PROCESS, id_t(::gettid()), 19);
        // SCHED_IDLE accepts no static priority but 0.
        const sched_param none{};
        ::sched_setscheduler(::gettid(), SCHED_IDLE, &none);
        HelperProcess helper;
        finished = helper.start(program, {}, dir.path()) && helper.waitForFinished(10000);
    });
    // The join must come first, as finished is written by the other thread.
    low.join();
    ASSERT_TRUE(finished);
    EXPECT_EQ(bytesOf(dir.filePath(QStringLiteral("priority"))).trimmed(),
              QByteArray("19 ") + QByteArray::number(SCHED_IDLE));
}

struct EndCase {
    const char* name;
    const char* body;
    bool succeeds;
};

class HelperEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(HelperEnd, TellsHowTheHelperEnded) {
    TempDir dir;
    HelperProcess helper;
    ASSERT_TRUE(helper.start(script(dir, GetParam().body), {}, dir.path()));
    EXPECT_TRUE(helper.waitForFinished(10000));
    // A bad end is Finished too; only succeeded tells the cases apart.
    EXPECT_EQ(helper.state(), HelperProcess::State::Finished);
    EXPECT_EQ(helper.succeeded(), GetParam().succeeds);
}

// The last row ends by a signal and thus has no exit code of its own, which must not pass for
// success.
INSTANTIATE_TEST_SUITE_P(Ends, HelperEnd,
                         ::testing::Values(EndCase{"ExitsWell", "exit 0", true},
                                           EndCase{"ExitsWithAnError", "exit 3", false},
                                           EndCase{"KillsItself", "kill -KILL $$", false}),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(HelperProcess, AMissingProgramIsToldAndAHungOneIsKilledAtOnce) {
    TempDir dir;
    HelperProcess missing;
    EXPECT_FALSE(missing.start(dir.filePath(QStringLiteral("nothing")), {}, dir.path()));
    EXPECT_FALSE(missing.errorString().isEmpty());
    // A failed start leaves the object as if it had never been started.
    EXPECT_EQ(missing.state(), HelperProcess::State::NotStarted);

    HelperProcess hung;
    // exec puts sleep in the shell's place, so the process id belongs to sleep itself and kill
    // leaves no child running.
    ASSERT_TRUE(hung.start(script(dir, "exec sleep 30"), {}, dir.path()));
    // False here means that the 50 ms ran out with the helper still running.
    EXPECT_FALSE(hung.waitForFinished(50));
    // Taken before the kill, because the last check needs the id afterwards.
    const pid_t pid = hung.processId();
    QElapsedTimer clock;
    clock.start();
    hung.kill();
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(hung.state(), HelperProcess::State::Finished);
    EXPECT_FALSE(hung.succeeded());
    // Signal 0 only asks whether the process exists. It still succeeds for a zombie, so failure
    // shows that the helper was reaped as well.
    EXPECT_NE(::kill(pid, 0), 0) << "killed and reaped";
}

} // namespace
