// Start-up cost of the fare board beside a minimal Qt window, in one run:
// each is started as a child process several times, alternating, and timed
// from the start of the process to its first painted frame; each child also
// reports its peak resident memory. Headlines: the two ratios.

#include "app/AppWindows.h"
#include "board/Form1.h"
#include "sound/mdlM_Tape.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Peak resident memory of this process in KiB.
long peakRssKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// Prints "painted" and the memory the moment the watched window has painted;
// the parent stops the child once it has read that line.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget& window) : m_window(window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_window && event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            std::printf("painted %ld\n", peakRssKiB());
            std::fflush(stdout);
        }
        return false;
    }

private:
    QWidget& m_window;
    bool m_seen = false;
};

// The program's own start-up (board, options window, control panel, then
// the board shown), or a bare window of the board's size.
int child(int argc, char** argv, bool board) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (board) {
        int result = 0;
        {
            AppWindows windows;
            FirstPaint watch(windows.board());
            windows.Form_Load();
            result = app.exec();
        }
        mdlM_Tape::ReleaseSpeech(); // as the program does when it ends
        return result;
    }
    QWidget window;
    window.resize(621, 330);
    FirstPaint watch(window);
    window.show();
    return app.exec();
}

struct Sample {
    double ms = 0;
    long rssKiB = 0;
};

Sample runChild(const QString& self, const QString& mode) {
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(self, {mode});
    if (!process.waitForReadyRead(30000))
        return {};
    Sample sample;
    sample.ms = double(timer.nsecsElapsed()) / 1e6;
    const QByteArray line = process.readLine().trimmed();
    sample.rssKiB = line.split(' ').value(1).toLong();
    process.kill(); // how long the exit takes is not part of the start-up
    process.waitForFinished(10000);
    return sample;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && (qstrcmp(argv[1], "--board") == 0 || qstrcmp(argv[1], "--minimal") == 0))
        return child(argc, argv, qstrcmp(argv[1], "--board") == 0);

    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> boardMs, minimalMs, boardRss, minimalRss;
    runChild(self, QStringLiteral("--board")); // warm the file cache
    for (int round = 0; round < 9; ++round) {
        const Sample board = runChild(self, QStringLiteral("--board"));
        const Sample minimal = runChild(self, QStringLiteral("--minimal"));
        boardMs.push_back(board.ms);
        minimalMs.push_back(minimal.ms);
        boardRss.push_back(double(board.rssKiB));
        minimalRss.push_back(double(minimal.rssKiB));
    }
    const double startBoard = median(boardMs), startMinimal = median(minimalMs);
    const double rssBoard = median(boardRss), rssMinimal = median(minimalRss);
    std::printf("board: first paint %.1f ms, peak RSS %.0f KiB\n", startBoard, rssBoard);
    std::printf("minimal window: first paint %.1f ms, peak RSS %.0f KiB\n", startMinimal,
                rssMinimal);
    std::printf("figure: startup_vs_minimal = %.2f (goal <= 1.5)\n", startBoard / startMinimal);
    std::printf("figure: peak_rss_vs_minimal = %.2f (goal <= 1.6)\n", rssBoard / rssMinimal);
    return 0;
}
