// How long after a route is set every English announcement of the sample
// route is ready to play: the stops' English names worked out from their
// readings, every announcement's English synthesized, in the background.
// The goal is the route setting's lamp test (3 s): by the time the board
// shows the first stop, every English announcement plays at once.

#include "route/core/RouteFolder.h"
#include "sound/core/EnglishVoiceHelper.h"
#include "sound/ui/EnglishSpeech.h"
#include "sound/ui/HeldWait.h"
#include "support/QuietDevices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

double readyMs = 0;
double firstReadyMs = 0;
int announcements = 0;

EnglishSpeech::Route sampleRoute() {
    const QString folder = QStringLiteral(FAREBOARD_SAMPLES_DIR);
    const RouteFolder::Loaded loaded = RouteFolder::load(folder, QStringLiteral("12"));
    EnglishSpeech::Route route;
    for (const FareRecord& stop : loaded.data.stops)
        route.stopNames << stop.StopName;
    route.givenNames = loaded.data.englishNames;
    for (const BroadcastItem& item : loaded.data.announcements) {
        route.announcements << item.AnnounceText;
        route.advanceFlags << item.AdvanceFlag;
        route.englishTexts << item.EnglishText;
    }
    return route;
}

// A new voice for each route, as at the first route setting of a run: the
// helper is started and loads the reader's dictionary and the voice.
double oneRoute(const EnglishSpeech::Route& route) {
    EnglishSpeech english;
    QElapsedTimer clock;
    clock.start();
    english.setRoute(route);
    HeldWait::until([&english] { return english.allReady(); }, 60000);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    announcements = 0;
    for (int i = 1; i <= route.announcements.size(); ++i)
        announcements += !english.itemText(i).isEmpty();
    return english.allReady() ? ms : 60000.0;
}

void BM_EnglishReadyAfterRoute(benchmark::State& state) {
    const EnglishSpeech::Route route = sampleRoute();
    firstReadyMs = oneRoute(route);
    double total = 0;
    for (auto _ : state) {
        const double ms = oneRoute(route);
        state.SetIterationTime(ms / 1000.0);
        total += ms;
    }
    readyMs = total / double(state.iterations());
    state.counters["announcements"] = announcements;
}
BENCHMARK(BM_EnglishReadyAfterRoute)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    useQuietDevicesUnlessSet();
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // The English is made by its helper process, as in the board.
    EnglishVoiceHelper::setProgram(QStringLiteral(FAREBOARD_ENGLISH_VOICE_PATH));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("figure: english_announce_ready_after_route_ms = %.1f (goal <= 3000)\n", readyMs);
    std::printf("first route of the process: %.1f ms, %d English announcements\n", firstReadyMs,
                announcements);
    return 0;
}
