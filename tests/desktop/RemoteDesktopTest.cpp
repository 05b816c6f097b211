// The real program driven by fareboard-remote on a bus of its own, under a
// window manager: what the remote leaves on the screen (no box after a
// failed route), what its screenshot holds (the window's own pixels) and
// how its quit ends the program (settings saved, no question).

#include "ProgramRuns.h"
#include "settings/core/SettingsImage.h"
#include "settings/core/SettingsLayout.h"
#include "support/DesktopInput.h"
#include "support/KeptPixels.h"
#include "support/PrivateBus.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

const QString boardTitle = QStringLiteral("ミルボアシステム - 型番:fareboard");

struct ToolRun {
    int code = -1;
    QString err;
};

class RemoteDesktop : public ProgramRuns {
protected:
    void SetUp() override {
        ProgramRuns::SetUp();
        if (IsSkipped())
            return;
        if (bus.address().isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed (Debian package dbus-daemon)";
        for (const QString& name : {QStringLiteral("12.hy3"), QStringLiteral("12tp.csv")})
            ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(FAREBOARD_SAMPLES_DIR)).filePath(name),
                                    dir.filePath(name)));
        SettingsImage records;
        records.options.folders.fareData = dir.path();
        records.options.folders.broadcastData = dir.path();
        dir.write(QStringLiteral("fareboard.in4"), SettingsLayout::write(records));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        process.setProcessEnvironment(env);
    }

    // Starts the program and waits until it answers on the bus.
    void startOnTheBus() {
        panel = start();
        ASSERT_FALSE(panel.isEmpty());
        ASSERT_TRUE(DesktopInput::waitFor([this] { return tool({"status"}).code == 0; }, 20000))
            << "the board never answered on its bus";
    }

    ToolRun tool(const QStringList& args) {
        QProcess remote;
        remote.setProcessEnvironment(process.processEnvironment());
        remote.start(QStringLiteral(FAREBOARD_REMOTE_PATH), args);
        // The board answers from its own process; this one only waits.
        remote.waitForFinished(30000);
        return ToolRun{remote.exitCode(), QString::fromUtf8(remote.readAllStandardError())};
    }

    // Every window of the program the window manager shows.
    QStringList shownWindows() {
        QString found;
        DesktopInput::xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                               QStringLiteral("--pid"), QString::number(process.processId())},
                              &found);
        QStringList windows = found.split('\n', Qt::SkipEmptyParts);
        windows.sort();
        return windows;
    }

    PrivateBus bus;
    QString panel;
};

TEST_F(RemoteDesktop, AFailedRouteFromTheRemoteLeavesNoWindowBehind) {
    startOnTheBus();
    const QStringList before = shownWindows();
    ASSERT_EQ(before.size(), 2) << before.join(' ').toStdString(); // the panel and the board
    const ToolRun missing = tool({QStringLiteral("route"), QStringLiteral("99")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("fareboard-remote: ")))
        << missing.err.toStdString();
    DesktopInput::settle(1000);
    EXPECT_EQ(shownWindows(), before);
    DesktopInput::saveScreenshot(QStringLiteral("desktop-remote-failed-route"));
    // The board still takes the next call.
    EXPECT_EQ(tool({QStringLiteral("route"), QStringLiteral("12"), QStringLiteral("1"),
                    QStringLiteral("--no-lamp-test")})
                  .code,
              0);
    EXPECT_EQ(shownWindows(), before);
}

TEST_F(RemoteDesktop, TheScreenshotIsTheBoardWindowsOwnPixels) {
    startOnTheBus();
    const QString board = shownWindow(boardTitle);
    ASSERT_FALSE(board.isEmpty());
    ASSERT_EQ(tool({QStringLiteral("route"), QStringLiteral("12"), QStringLiteral("1"),
                    QStringLiteral("--no-lamp-test")})
                  .code,
              0);
    ASSERT_EQ(tool({QStringLiteral("goto"), QStringLiteral("4")}).code, 0);
    DesktopInput::settle(500);
    const QRect client = clientOf(board);
    ASSERT_EQ(client.size(), QSize(621, 330));
    const QImage shown = DesktopInput::screen().copy(client);
    const QString file = dir.filePath(QStringLiteral("shot.png"));
    ASSERT_EQ(tool({QStringLiteral("screenshot"), QStringLiteral("-o"), file}).code, 0);
    EXPECT_EQ(KeptPixels::differing(QImage(file), shown), 0);

    const QString twice = dir.filePath(QStringLiteral("twice.png"));
    ASSERT_EQ(tool({QStringLiteral("screenshot"), QStringLiteral("-o"), twice,
                    QStringLiteral("--scale"), QStringLiteral("2")})
                  .code,
              0);
    EXPECT_EQ(QImage(twice).size(), QSize(1242, 660));
    // Drawn at another size, the window itself never changed.
    DesktopInput::settle(300);
    EXPECT_EQ(clientOf(board), client);
    EXPECT_EQ(KeptPixels::differing(QImage(file), DesktopInput::screen().copy(client)), 0);
}

TEST_F(RemoteDesktop, QuitSavesTheSettingsAndEndsWithoutAQuestion) {
    startOnTheBus();
    // What the program restored; its end must write it back.
    ASSERT_TRUE(QFile::remove(settings()));
    EXPECT_EQ(tool({QStringLiteral("quit")}).code, 0);
    ASSERT_TRUE(
        DesktopInput::waitFor([this] { return process.state() == QProcess::NotRunning; }, 15000))
        << "the program did not end without an answer";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
    QFile saved(settings());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << "no settings file after the quit";
    SettingsImage image;
    EXPECT_FALSE(SettingsLayout::read(saved.readAll(), image));
    EXPECT_EQ(image.options.folders.fareData, dir.path());
}

} // namespace
