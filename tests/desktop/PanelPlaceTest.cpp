// Where the windows come back after the program is ended and started again:
// the real program under Openbox, ended each time through its exit question.

#include "support/DesktopInput.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

const QString panelTitle = QStringLiteral("集中操作盤");
const QString exitTitle = QStringLiteral("ミルボアの終了確認");

// A copy of the program in a scratch folder, started with its settings file
// there (--settings), so that the file starts out missing.
class ProgramRuns : public ::testing::Test {
protected:
    void SetUp() override {
        if (!DesktopInput::onX11())
            GTEST_SKIP() << "needs the X11 platform: run under scripts/with-openbox";
        ASSERT_TRUE(QFile::copy(QStringLiteral(FAREBOARD_PATH), program()));
        QFile::setPermissions(program(), QFile::permissions(program()) | QFile::ExeOwner);
    }
    void TearDown() override {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    QString program() const { return dir.filePath(QStringLiteral("fareboard")); }
    QString settings() const { return dir.filePath(QStringLiteral("fareboard.in4")); }

    // Starts the program and returns the X window of its control panel once
    // it is shown and has stopped moving.
    QString start() {
        process.setWorkingDirectory(dir.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program(), {QStringLiteral("--settings"), settings()});
        QString found;
        const bool shown = DesktopInput::xdotool(
            {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
             QStringLiteral("--name"), panelTitle},
            &found);
        EXPECT_TRUE(shown) << process.readAll().toStdString();
        const QString window = found.split('\n', Qt::SkipEmptyParts).value(0);
        QRect last;
        DesktopInput::waitFor([&] {
            DesktopInput::settle(150);
            const QRect now = frameOf(window);
            const bool still = now == last && now.isValid();
            last = now;
            return still;
        });
        return window;
    }

    // Ends the program the operator's way: the window manager's close on
    // the panel, then "はい" in the exit question.
    void quit(const QString& panel) {
        DesktopInput::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), panel});
        DesktopInput::keys(QStringLiteral("alt+F4"));
        QString box;
        ASSERT_TRUE(DesktopInput::xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                                           QStringLiteral("--onlyvisible"),
                                           QStringLiteral("--name"), exitTitle},
                                          &box));
        DesktopInput::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                               box.split('\n', Qt::SkipEmptyParts).value(0)});
        DesktopInput::keys(QStringLiteral("alt+y"));
        const bool ended = DesktopInput::waitFor(
            [this] { return process.state() == QProcess::NotRunning; }, 10000);
        ASSERT_TRUE(ended) << "the program did not end";
        EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
    }

    static QString run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished();
        return QString::fromLocal8Bit(process.readAll());
    }

    // The window's outer rectangle on the screen, its frame included, as
    // the X server has it.
    static QRect frameOf(const QString& window) {
        const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
        const auto field = [&info](const char* name) {
            const QRegularExpression line(
                QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(name)));
            return line.match(info).captured(1).toInt();
        };
        const QStringList extents =
            run(QStringLiteral("xprop"),
                {QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS")})
                .section('=', 1)
                .split(',', Qt::SkipEmptyParts);
        if (extents.size() != 4)
            return {};
        const QMargins frame(extents[0].trimmed().toInt(), extents[2].trimmed().toInt(),
                             extents[1].trimmed().toInt(), extents[3].trimmed().toInt());
        const QRect client(field("Absolute upper-left X"), field("Absolute upper-left Y"),
                           field("Width"), field("Height"));
        return client.marginsAdded(frame);
    }

    TempDir dir;
    QProcess process;
};

TEST_F(ProgramRuns, ThePanelComesBackExactlyWhereItWas) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QString panel = start();
    const QRect first = frameOf(panel);
    // The first start puts the panel's frame at the screen's bottom right.
    EXPECT_EQ(first.bottomRight(), screen.bottomRight());
    DesktopInput::saveScreenshot(QStringLiteral("desktop-first-start"));
    quit(panel);
    ASSERT_TRUE(QFile::exists(settings()));

    for (int restart = 1; restart <= 2; ++restart) {
        panel = start();
        EXPECT_EQ(frameOf(panel), first) << "restart " << restart;
        quit(panel);
    }
}

} // namespace
