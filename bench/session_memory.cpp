// Peak memory of the real program over a whole session — start, route 12,
// every stop, three announcements spoken — beside the peak of the minimal
// Qt Widgets window, on the same display. The program is driven from
// outside with fareboard-remote, as a script would.

#include "support/BenchDesktop.h"
#include "support/ProgramProbe.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
    BenchDesktop::enter(argc, argv, true);
    QCoreApplication app(argc, argv);
    const QString platform =
        BenchDesktop::hasDisplay() ? QStringLiteral("xcb") : QStringLiteral("offscreen");
    ProgramProbe board;
    if (board.start(platform).ms < 0 ||
        runRemote({QStringLiteral("route"), QStringLiteral("12"), QStringLiteral("1")}) != 0) {
        std::fprintf(stderr, "session_memory: the board did not start or take route 12\n");
        return 1;
    }
    for (int stop = 2; stop <= 15; ++stop)
        runRemote({QStringLiteral("forward")});
    for (int item = 0; item < 3; ++item) {
        runRemote({QStringLiteral("broadcast"), QStringLiteral("next")});
        QThread::msleep(1500); // the announcement is spoken meanwhile
    }
    const long sessionKiB = board.peakRssKiB();
    board.stop();
    const ProgramProbe::Sample minimal = ProgramProbe::reference(platform);
    std::printf("%s: session peak %ld KiB, minimal window %ld KiB\n", qPrintable(platform),
                sessionKiB, minimal.peakRssKiB);
    std::printf("figure: session_rss_vs_minimal = %.2f (goal <= 2.0)\n",
                double(sessionKiB) / double(minimal.peakRssKiB));
    return 0;
}
