// Processor time of the real program while the sample route's longest stop
// name scrolls across the sign at scroll speed 201, on a virtual X display
// of its own: CPU seconds of the process over 10 s of wall time.

#include "app/AppSession.h"
#include "panel/ReversedScrollBar.h"
#include "panel/frmCtl.h"
#include "platform/MessageBox.h"
#include "support/BenchDesktop.h"
#include "support/ProgramProbe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace {

constexpr int speed = 201;
constexpr int measureMs = 10000;
// Row 9 of route 12, "市立中央図書館入口", is wider than the sign.
const QString longNameRow = QStringLiteral("9");

// The settings file of an operator who set the scroll speed, written by the
// program's own exit.
QByteArray settingsWithSpeed(int value) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fareboard.in4"));
    {
        AppSession session(path);
        session.start();
        frmCtl& panel = session.windows().panel();
        panel.HScroll1(0)->setBarValue(value);
        MessageBox::setHandler([](const MessageBox::Request&) { return MessageBox::Answer::Yes; });
        panel.close();
        MessageBox::setHandler({});
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv) {
    BenchDesktop::enter(argc, argv, true);
    if (!BenchDesktop::hasDisplay()) {
        std::printf("scroll_x11: no X display (xvfb-run), nothing measured\n");
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen"); // for the settings written here
    QApplication app(argc, argv);
    const QByteArray settings = settingsWithSpeed(speed);
    if (settings.isEmpty()) {
        std::fprintf(stderr, "scroll_x11: no settings file written\n");
        return 1;
    }
    ProgramProbe board;
    board.useSettings(settings);
    if (board.start(QStringLiteral("xcb")).ms < 0 ||
        runRemote({QStringLiteral("route"), QStringLiteral("12"), longNameRow}) != 0) {
        std::fprintf(stderr, "scroll_x11: the board did not start or take route 12\n");
        return 1;
    }
    QThread::msleep(500); // the name starts moving
    const double cpuBefore = board.cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QThread::msleep(measureMs);
    const double cpu = board.cpuSeconds() - cpuBefore;
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    std::printf("program on X11, speed %d: %.3f s CPU in %.2f s\n", speed, cpu, seconds);
    std::printf("figure: scroll_cpu_per_wall_x11 = %.4f (goal <= 0.015)\n", cpu / seconds);
    return 0;
}
