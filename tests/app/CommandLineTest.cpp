/*
 * Checks the program's command line by running the real executable, and the first saving of
 * settings through an AppSession inside the test process. The help and version tests run the
 * program to its end and look at its exit code and output. The routes test leaves the board
 * running, watches its working directory from outside and then kills it. Temporary folders stand
 * in for the user's data and config folders, so the user's own files stay out of it.
 */
#include "app/ui/AppSession.h"
#include "support/NoDisplay.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    // Stays -1 when the program had to be killed, so a test expecting 0 fails.
    int exitCode = -1;
    QString out;
};

ProgramRun runProgram(const QStringList& arguments) {
    QProcess program;
    // Printing needs no display.
    startWithoutDisplay(program, QStringLiteral(FAREBOARD_PATH), arguments);
    if (!program.waitForFinished(10000)) {
        program.kill();
        // Waits for the killed process to be gone before its QProcess is destroyed.
        program.waitForFinished();
        return {};
    }
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput())};
}

TEST(CommandLine, HelpListsTheSettingsOptionsAndEnds) {
    const ProgramRun run = runProgram({QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("--settings <FILE>"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("--initial-settings <FILE>")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("--version")));
}

TEST(CommandLine, VersionPrintsTheVersionAndEnds) {
    const ProgramRun run = runProgram({QStringLiteral("--version")});
    EXPECT_EQ(run.exitCode, 0);
    // The pattern is anchored, so the name and version must open the output.
    EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("^fareboard \\d+\\.\\d+"))))
        << run.out.toStdString();
}

// "--routes", as the desktop entry and scripts/run start it: the board runs
// in the user's routes folder, made from the samples at the first start, so
// the routes the editor saves there are found.
TEST(CommandLine, RoutesRunsTheBoardInTheUsersRoutesFolder) {
    const TempDir home;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")); // no other board in the way
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(home.path());
    program.start(QStringLiteral(FAREBOARD_PATH), {QStringLiteral("--routes")});
    ASSERT_TRUE(program.waitForStarted());
    const QString routes = home.filePath(QStringLiteral("data/fareboard/routes"));
    // On Linux this link points to the working directory of the running process.
    const QString cwd = QStringLiteral("/proc/%1/cwd").arg(program.processId());
    QString seen;
    // Up to 200 waits of 50 ms, about ten seconds in all. waitForFinished() serves as the pause,
    // and returns at once if the board has ended early.
    for (int tries = 0; tries < 200 && seen != routes; ++tries) {
        program.waitForFinished(50);
        seen = QFileInfo(cwd).canonicalFilePath();
    }
    program.kill();
    program.waitForFinished();
    // Both sides are canonical, so a temporary folder reached through a symbolic link still
    // compares equal.
    EXPECT_EQ(seen, QFileInfo(routes).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(routes + QStringLiteral("/12.hy3")).isFile());
    EXPECT_TRUE(QFileInfo(routes + QStringLiteral("/sounds/route.wav")).isFile());
}

TEST(SettingsFolder, TheFirstSaveMakesTheSettingsFolder) {
    const TempDir home;
    const QString file = home.filePath(QStringLiteral("config/fareboard/fareboard.in4"));
    {
        AppSession session(file);
        session.start();
        // Starting alone must write nothing: even the parent folder may appear only with the save.
        EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("config"))));
        session.saveSettings();
    }
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_GE(QFileInfo(file).size(), 488);
}

} // namespace
