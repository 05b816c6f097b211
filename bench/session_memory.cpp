// Memory of the real program over a whole session — start as ./scripts/run
// starts it, route 12, every stop with its announcement, the ticket preview
// opened, the options window opened — beside the minimal Qt Widgets window
// on the same display. The program is driven from outside: fareboard-remote
// as a script would, and the pointer (xdotool) for what only a hand does.
// Read from /proc/PID/smaps_rollup at the session's peak: the resident
// memory, its proportional share (PSS: libraries shared with other
// programs count in part) and the pages the process alone has written.
// The helper processes (the sound decoder, a voice of its own, the English
// reader and voice) are other processes: their memory is theirs and is
// printed beside, not counted.

#include "support/BenchDesktop.h"
#include "support/ProgramProbe.h"
#include "support/ScreenDamage.h"

#include "platform/ui/Units.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// The control panel's size and its buttons' centres, in twips as it is laid
// out.
const QSize panelSize = Units::twipsSize(5385, 2595);
const QPoint previewToggle = Units::twipsToPixels(5190 + 90, 60 + 1245);
const QPoint optionsButton = Units::twipsToPixels(3450 + 420, 2250 + 150);

// What each mapping of a process holds (by its file, or its kind for
// anonymous memory), from /proc/PID/smaps: where the peak's memory goes.
struct MappingShare {
    long pssKiB = 0;
    long privateDirtyKiB = 0;
};
using Breakdown = std::map<QByteArray, MappingShare>;

Breakdown breakdownOf(qint64 pid) {
    Breakdown shares;
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!smaps.open(QIODevice::ReadOnly))
        return shares;
    const auto value = [](const QByteArray& line) {
        return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLong();
    };
    QByteArray current;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        // A mapping begins with its address range in lower-case hex; its
        // figures follow as "Name: value kB".
        if (!QChar(line.at(0)).isUpper()) {
            // "start-end perms offset dev inode  name"
            const QList<QByteArray> fields = line.simplified().split(' ');
            current = fields.size() > 5 ? fields.at(5) : QByteArray("[anonymous]");
            const qsizetype slash = current.lastIndexOf('/');
            if (slash >= 0)
                current = current.mid(slash + 1);
        } else if (line.startsWith("Pss:")) {
            shares[current].pssKiB += value(line);
        } else if (line.startsWith("Private_Dirty:")) {
            shares[current].privateDirtyKiB += value(line);
        }
    }
    return shares;
}

void printLargest(const Breakdown& shares, long MappingShare::*by, const char* what) {
    std::vector<std::pair<long, QByteArray>> order;
    for (const auto& [name, share] : shares)
        order.emplace_back(share.*by, name);
    std::sort(order.rbegin(), order.rend());
    std::printf("largest %s at the peak:", what);
    for (std::size_t i = 0; i < std::min<std::size_t>(order.size(), 14); ++i)
        std::printf("%s %s %ld", i ? "," : "", order[i].second.constData(), order[i].first);
    std::printf(" (KiB)\n");
}

// Every shared library mapped at the peak, with what they hold together:
// which libraries the session needed at all.
void printLibraries(const Breakdown& shares) {
    long pss = 0;
    long dirty = 0;
    QByteArray names;
    int count = 0;
    for (const auto& [name, share] : shares) {
        if (!name.contains(".so"))
            continue;
        ++count;
        pss += share.pssKiB;
        dirty += share.privateDirtyKiB;
        names += ' ' + name;
    }
    std::printf("libraries at the peak: %d, PSS %ld KiB, private dirty %ld KiB:%s\n", count, pss,
                dirty, names.constData());
}

struct Peak {
    ProgramProbe::Memory most;

    void take(const ProgramProbe::Memory& now) {
        most.rssKiB = std::max(most.rssKiB, now.rssKiB);
        most.pssKiB = std::max(most.pssKiB, now.pssKiB);
        most.privateDirtyKiB = std::max(most.privateDirtyKiB, now.privateDirtyKiB);
    }
};

// The processes the board started (and theirs), by /proc's children lists.
std::vector<qint64> helpersOf(qint64 pid) {
    std::vector<qint64> found;
    std::vector<qint64> parents{pid};
    while (!parents.empty()) {
        const qint64 parent = parents.back();
        parents.pop_back();
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(parent));
        for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile children(tasks.filePath(task + QStringLiteral("/children")));
            if (!children.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray& child : children.readAll().split(' ')) {
                if (child.trimmed().toLongLong() > 0) {
                    found.push_back(child.trimmed().toLongLong());
                    parents.push_back(child.trimmed().toLongLong());
                }
            }
        }
    }
    return found;
}

// The English reader and voice's helper (its name as the kernel keeps it:
// 15 characters).
bool isEnglishVoice(qint64 pid) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    return comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("fareboard-engli");
}

void click(const QPoint& at) {
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QString::number(at.x()),
                       QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

} // namespace

int main(int argc, char** argv) {
    BenchDesktop::enter(argc, argv, true);
    QCoreApplication app(argc, argv);
    const bool x11 = BenchDesktop::hasDisplay();
    const QString platform = x11 ? QStringLiteral("xcb") : QStringLiteral("offscreen");
    // The minimal window runs beside the whole session and is read at the
    // same moments: what the two share with each other and with whatever
    // else runs on the machine then is shared out alike.
    QProcess reference;
    QElapsedTimer referenceClock;
    ProgramProbe::launchReference(reference, platform, referenceClock);
    if (!reference.waitForReadyRead(30000)) {
        std::fprintf(stderr, "session_memory: the minimal window did not start\n");
        return 1;
    }
    ProgramProbe board;
    if (board.start(platform, ProgramProbe::demoProfile()).ms < 0 ||
        runRemote({QStringLiteral("route"), QStringLiteral("12"), QStringLiteral("1")}) != 0) {
        std::fprintf(stderr, "session_memory: the board did not start or take route 12\n");
        return 1;
    }
    Peak peak, helpers, englishHelper, minimal;
    Breakdown atPeak;
    const auto watchAll = [&](int ms) {
        QElapsedTimer clock;
        clock.start();
        do {
            const ProgramProbe::Memory now = board.memory();
            if (now.privateDirtyKiB > peak.most.privateDirtyKiB)
                atPeak = breakdownOf(board.pid());
            peak.take(now);
            minimal.take(ProgramProbe::memoryOf(reference.processId()));
            QThread::msleep(50);
        } while (clock.elapsed() < ms);
        for (const qint64 helper : helpersOf(board.pid()))
            (isEnglishVoice(helper) ? englishHelper : helpers).take(ProgramProbe::memoryOf(helper));
    };
    for (int stop = 2; stop <= 15; ++stop) {
        runRemote({QStringLiteral("forward")});
        runRemote({QStringLiteral("broadcast"), QStringLiteral("next")});
        watchAll(1200); // the announcement is spoken meanwhile
    }
    bool byHand = false;
    if (x11) {
        ScreenDamage screen;
        const QRect panel = screen.findWindow(panelSize);
        if (!panel.isEmpty()) {
            click(panel.topLeft() + previewToggle);
            watchAll(700);
            // The panel widens for the preview and may move to stay on the
            // screen; its height stays.
            for (const QRect& wide : screen.shownWindows(panelSize)) {
                if (wide.height() == panelSize.height() && wide.width() > panelSize.width()) {
                    click(wide.topLeft() + optionsButton);
                    watchAll(1500);
                    byHand = true;
                }
            }
        }
    }
    const long sessionHwm = board.peakRssKiB();
    board.stop();
    reference.kill();
    reference.waitForFinished(10000);
    const long minimalHwm = ProgramProbe::reference(platform).peakRssKiB;
    const ProgramProbe::Memory& most = peak.most;
    std::printf("%s: session peak (route 12, 14 stops announced%s): RSS %ld KiB (high-water "
                "mark %ld), PSS %ld KiB, private dirty %ld KiB\n",
                qPrintable(platform), byHand ? ", preview and options window opened" : "",
                most.rssKiB, sessionHwm, most.pssKiB, most.privateDirtyKiB);
    std::printf("%s: minimal window beside it: RSS %ld KiB, PSS %ld KiB, private dirty %ld KiB\n",
                qPrintable(platform), minimal.most.rssKiB, minimal.most.pssKiB,
                minimal.most.privateDirtyKiB);
    std::printf("helper processes (sound decoder; the Open JTalk voice runs as one of its own): "
                "largest PSS %ld KiB, private dirty %ld KiB, theirs and not in the board's "
                "figures\n",
                helpers.most.pssKiB, helpers.most.privateDirtyKiB);
    if (englishHelper.most.rssKiB > 0)
        std::printf("English voice helper (fareboard-english-voice: the stop names' reader and "
                    "Flite): largest RSS %ld KiB, PSS %ld KiB, private dirty %ld KiB, its own and "
                    "not in the board's figures\n",
                    englishHelper.most.rssKiB, englishHelper.most.pssKiB,
                    englishHelper.most.privateDirtyKiB);
    else
        std::printf("English voice helper: none ran (English made in the board, or off)\n");
    printLargest(atPeak, &MappingShare::privateDirtyKiB, "private dirty");
    printLargest(atPeak, &MappingShare::pssKiB, "PSS");
    printLibraries(atPeak);
    std::printf("figure: session_rss_vs_minimal = %.2f (goal <= 2.0)\n",
                double(sessionHwm) / double(std::max(1L, minimalHwm)));
    std::printf("figure: session_pss_vs_minimal = %.2f (goal <= 2.0)\n",
                double(most.pssKiB) / double(std::max(1L, minimal.most.pssKiB)));
    std::printf("figure: session_private_dirty_vs_minimal = %.2f (goal <= 3.0)\n",
                double(most.privateDirtyKiB) / double(std::max(1L, minimal.most.privateDirtyKiB)));
    return 0;
}
