#include "app/AppSession.h"
#include "support/NoDisplay.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QString out;
};

ProgramRun runProgram(const QStringList& arguments) {
    QProcess program;
    // Printing needs no display.
    startWithoutDisplay(program, QStringLiteral(FAREBOARD_PATH), arguments);
    if (!program.waitForFinished(10000)) {
        program.kill();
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
    EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("^fareboard \\d+\\.\\d+"))))
        << run.out.toStdString();
}

TEST(SettingsFolder, TheFirstSaveMakesTheSettingsFolder) {
    const TempDir home;
    const QString file = home.filePath(QStringLiteral("config/fareboard/fareboard.in4"));
    {
        AppSession session(file);
        session.start();
        EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("config"))));
        session.saveSettings();
    }
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_GE(QFileInfo(file).size(), 488);
}

} // namespace
