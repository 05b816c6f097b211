// The longest frame of the board while the speech of a route of 300
// announcements is made ahead, on a virtual X display of its own: the real
// program, the sample route's longest stop name scrolling across the sign
// at speed 201, the X server reporting each frame of the sign (its damage
// extension). The longest interval between two frames of the sign while
// Open JTalk works is the figure; the same over a quiet stretch before the
// route setting (10 s) is shown beside it, with how many intervals in each
// were longer than one frame at 60 Hz. The work is done when the program's
// speech cache holds all 300.

#include "controls/stopname/ui/StopNameSign.h"
#include "platform/core/Cp932.h"
#include "sound/core/OpenJTalkVoice.h"
#include "sound/core/SpeechSettings.h"
#include "support/BenchDesktop.h"
#include "support/ProgramProbe.h"
#include "support/ScreenDamage.h"
#include "support/ScrollSettings.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int announcements = 300;
constexpr int speed = 201;
constexpr int quietMs = 10000;
constexpr int synthesisLimitMs = 240000;
// Row 9 of route 12, "市立中央図書館入口", is wider than the sign.
const QString longNameRow = QStringLiteral("9");

// The sample route with a broadcast file of 300 different announcements.
bool writeRoute(const QString& folder) {
    const QDir samples(QStringLiteral(FAREBOARD_SAMPLES_DIR));
    for (const char* name : {"12.hy3", "12.csv", "readings.csv"})
        QFile::copy(samples.filePath(QString::fromLatin1(name)),
                    QDir(folder).filePath(QString::fromLatin1(name)));
    QString broadcast;
    for (int n = 1; n <= announcements; ++n)
        broadcast += QStringLiteral("次は、市役所前です。%1番目のお知らせです。お降りの方は、"
                                    "ボタンでお知らせください。,0,0\r\n")
                         .arg(n);
    QFile file(QDir(folder).filePath(QStringLiteral("12tp.csv")));
    return file.open(QIODevice::WriteOnly) && file.write(Cp932::encodeLossy(broadcast)) > 0;
}

int cachedSpeech(const QString& cacheFolder) {
    int count = 0;
    QDirIterator files(cacheFolder, {QStringLiteral("*.wav")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        ++count;
    }
    return count;
}

// The sign's frames (reports of its height; one server millisecond makes
// one frame) for as long as `going` says, the longest interval between two.
struct Intervals {
    int frames = 0;
    int late = 0; // intervals beyond one frame at 60 Hz (17 ms on the server's clock)
    quint32 longest = 0;
    // The same on the benchmark's own clock, read as each report comes in
    // (the server's stamps are whole milliseconds): microseconds.
    qint64 longestArrivalUs = 0;
    // When the first late intervals ended and how long they were, in ms from
    // the start of the stretch: a cluster at the start is the route setting,
    // a spread over it the synthesis.
    std::vector<std::pair<qint64, quint32>> lateOnes;
};

template <typename Going> Intervals intervals(ScreenDamage& damage, Going going) {
    QElapsedTimer clock;
    clock.start();
    bool any = false;
    quint32 last = 0;
    qint64 lastArrivalNs = 0;
    Intervals seen;
    while (going(clock)) {
        for (const ScreenDamage::Report& report : damage.take(20, clock)) {
            if (report.area.height() != StopNameSign::stripHeight)
                continue;
            if (any && report.serverMs == last)
                continue;
            if (any) {
                seen.longest = std::max(seen.longest, report.serverMs - last);
                seen.longestArrivalUs =
                    std::max(seen.longestArrivalUs, (report.arrivedNs - lastArrivalNs) / 1000);
                if (report.serverMs - last > 17) {
                    ++seen.late;
                    if (seen.lateOnes.size() < 20)
                        seen.lateOnes.emplace_back(report.arrivedNs / 1000000,
                                                   report.serverMs - last);
                }
            }
            last = report.serverMs;
            lastArrivalNs = report.arrivedNs;
            any = true;
            ++seen.frames;
        }
    }
    return seen;
}

} // namespace

int main(int argc, char** argv) {
    BenchDesktop::enter(argc, argv, true);
    if (!BenchDesktop::hasDisplay()) {
        std::printf("speech_frames_x11: no X display (xvfb-run), nothing measured\n");
        return 0;
    }
    if (!OpenJTalkVoice::missingPart(SpeechSettings{}).isEmpty()) {
        std::printf("speech_frames_x11: Open JTalk or its voice is missing, nothing measured\n");
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen"); // for the settings written here
    QApplication app(argc, argv);
    const QByteArray settings = ScrollSettings::withSpeed(speed);
    QTemporaryDir routes;
    if (settings.isEmpty() || !writeRoute(routes.path())) {
        std::fprintf(stderr, "speech_frames_x11: no settings or route written\n");
        return 1;
    }
    ScreenDamage damage;
    if (!damage.isOpen()) {
        std::printf("speech_frames_x11: the X server reports no damage, nothing measured\n");
        return 0;
    }
    ProgramProbe board;
    board.useSettings(settings);
    board.setWorkingFolder(routes.path());
    // The stop whose name scrolls, before the route with the 300
    // announcements is set again: the quiet stretch.
    if (board.start(QStringLiteral("xcb")).ms < 0 ||
        runRemote({QStringLiteral("route"), QStringLiteral("12"), longNameRow}) != 0) {
        std::fprintf(stderr, "speech_frames_x11: the board did not start or take route 12\n");
        return 1;
    }
    // The first route setting's speech is made first, unwatched.
    QElapsedTimer wait;
    wait.start();
    while (cachedSpeech(board.cacheFolder()) < announcements && wait.elapsed() < synthesisLimitMs)
        damage.take(50, wait);
    const Intervals quiet =
        intervals(damage, [](const QElapsedTimer& clock) { return clock.elapsed() < quietMs; });
    // A reading file touched: the route setting makes all 300 again.
    QFile readings(QDir(routes.path()).filePath(QStringLiteral("readings.csv")));
    if (readings.open(QIODevice::Append))
        readings.write("\n");
    readings.close();
    const int before = cachedSpeech(board.cacheFolder());
    // Without the lamp test: its 3 s of a still sign are no frames late.
    if (runRemote({QStringLiteral("route"), QStringLiteral("12"), longNameRow,
                   QStringLiteral("--no-lamp-test")}) != 0) {
        std::fprintf(stderr, "speech_frames_x11: the board did not take route 12 again\n");
        return 1;
    }
    QElapsedTimer made;
    made.start();
    int checks = 0;
    const Intervals busy = intervals(damage, [&](const QElapsedTimer& clock) {
        if (++checks % 10 != 0)
            return clock.elapsed() < synthesisLimitMs;
        return cachedSpeech(board.cacheFolder()) < before + announcements &&
               clock.elapsed() < synthesisLimitMs;
    });
    const double madeSeconds = double(made.elapsed()) / 1000;
    std::printf("quiet: %d sign frames in %.1f s, %d late, longest interval %u ms (%.2f ms as they "
                "came in)\n",
                quiet.frames, quietMs / 1000.0, quiet.late, quiet.longest,
                double(quiet.longestArrivalUs) / 1000.0);
    std::printf("making %d announcements: %d sign frames in %.1f s, %d late, longest interval %u "
                "ms (%.2f ms as they came in)\n",
                cachedSpeech(board.cacheFolder()) - before, busy.frames, madeSeconds, busy.late,
                busy.longest, double(busy.longestArrivalUs) / 1000.0);
    if (!busy.lateOnes.empty()) {
        std::printf("late intervals (ms into the stretch: length):");
        for (const auto& [at, length] : busy.lateOnes)
            std::printf(" %lld:%u", at, length);
        std::printf("\n");
    }
    // The server stamps frames in whole milliseconds, so a 60 Hz frame shows
    // there as 16 or 17: the figure is the interval as the reports came in,
    // to the microsecond, on a display of this machine's own.
    std::printf("figure: window_frame_ms_during_synthesis = %.1f (goal <= 16.7)\n",
                double(busy.longestArrivalUs) / 1000.0);
    return 0;
}
