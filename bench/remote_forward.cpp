// Time from "fareboard-remote forward" being started to the fare cells of
// the real board painted anew: the tool's own start, the call over the
// session bus, the step and the paint. The board runs in this process on a
// private bus of its own (the benchmark starts itself under
// dbus-run-session), so a board of the user's session is never touched.

#include "app/ui/AppSession.h"
#include "board/ui/BoardRun.h"
#include "board/ui/BoardWindow.h"
#include "controls/digit/ui/DigitCell.h"
#include "panel/ui/ControlPanel.h"
#include "platform/ui/MessageBox.h"
#include "remote/ui/RemoteService.h"
#include "settings/ui/OptionsDialog.h"
#include "support/BenchDesktop.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Notes when a cell has finished painting: it paints itself here, so the
// time taken is after its face is drawn.
class PaintClock : public QObject {
public:
    QElapsedTimer clock;
    qint64 paintedNs = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || m_inside)
            return false;
        m_inside = true;
        watched->event(event); // QObject::event is public; it reaches the cell's paint
        m_inside = false;
        paintedNs = clock.nsecsElapsed();
        return true;
    }

private:
    bool m_inside = false;
};

} // namespace

int main(int argc, char** argv) {
    BenchDesktop::enter(argc, argv, false);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    MessageBox::setHandler([](const MessageBox::Request&) { return MessageBox::Answer::No; });

    QTemporaryDir settings;
    AppSession session(settings.filePath(QStringLiteral("fareboard.in4")));
    session.start();
    AppWindows& windows = session.windows();
    windows.options().setText(QStringLiteral("Text2[0]"), QStringLiteral(FAREBOARD_SAMPLES_DIR));
    windows.options().setText(QStringLiteral("Text2[1]"), QStringLiteral(FAREBOARD_SAMPLES_DIR));
    RemoteService service;
    if (service.claim() != RemoteService::Claim::Claimed ||
        !service.publish(windows.panel(), windows.run(), windows.broadcast())) {
        std::fprintf(stderr, "remote_forward: the board could not go on the bus\n");
        return 1;
    }
    if (!windows.panel().setRouteFromOutside(QStringLiteral("12"), QStringLiteral("1")).set())
        return 1;

    PaintClock painted;
    for (int n = 1; n <= 40; ++n)
        windows.board().cell(n).installEventFilter(&painted);
    const QString tool = QStringLiteral(FAREBOARD_REMOTE_PATH);
    std::vector<double> forwardMs;
    for (int i = 0; i < 28; ++i) {
        // Forward to the end of the route and back again, 14 stops each way.
        const QString verb = (i / 14) % 2 == 0 ? QStringLiteral("forward") : QStringLiteral("back");
        QCoreApplication::processEvents();
        painted.paintedNs = -1;
        painted.clock.start();
        QProcess remote;
        remote.start(tool, {verb});
        while (remote.state() != QProcess::NotRunning || painted.paintedNs < 0) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            if (painted.clock.elapsed() > 5000)
                break;
        }
        if (remote.exitCode() != 0 || painted.paintedNs < 0) {
            std::fprintf(stderr, "remote_forward: %s failed: %s\n", qPrintable(verb),
                         remote.readAllStandardError().constData());
            return 1;
        }
        forwardMs.push_back(double(painted.paintedNs) / 1e6);
    }
    std::sort(forwardMs.begin(), forwardMs.end());
    const double median = forwardMs[forwardMs.size() / 2];
    std::printf("fareboard-remote step to repainted cells: median %.1f ms, worst %.1f ms over %zu "
                "steps\n",
                median, forwardMs.back(), forwardMs.size());
    std::printf("figure: remote_forward_to_paint_ms = %.1f (goal <= 30)\n", median);
    service.withdraw();
    return 0;
}
