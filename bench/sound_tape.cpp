// How quickly a broadcast is heard and how cheap its speech is.
//  - From the "送り" click to the first audible sample of a 30-character
//    announcement, through the real engine and mixer (dummy audio driver).
//  - Synthesis time divided by the length of the speech it makes, both
//    taken in the same run.
//  - The reading step alone (dictionaries, MeCab, numbers) for the same
//    announcement with an operator dictionary of 1 000 stop names.
//  - How long the window thread spends in the first startSpeech of the
//    process, which the control panel runs while the program starts, with
//    the real engine; and how long after it the engine is ready.
#include "platform/core/Cp932.h"
#include "sound/core/KanaReader.h"
#include "sound/core/ReadingDictionary.h"
#include "sound/core/SpeechSettings.h"
#include "sound/core/SpeechSynthesizer.h"
#include "sound/ui/AudioDevice.h"
#include "sound/ui/Broadcast.h"
#include "sound/ui/HeldWait.h"
#include "support/FirstSound.h"
#include "support/QuietDevices.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// 30 characters, the length of a typical stop announcement.
const char* const announcement = "次は、市立中央図書館入口です。お降りの方は、お知らせ下さい。";

double synthesisRatio = -1;
double clickToSoundMs = -1;
double readingMs = -1;
double initSpeechMs = -1;
double speechReadyMs = -1;

void BM_SynthesisPerSecondOfSpeech(benchmark::State& state) {
    SpeechSynthesizer synthesizer;
    if (!synthesizer.isValid()) {
        state.SkipWithError("MeCab or espeak-ng cannot start");
        return;
    }
    const QString text = QString::fromUtf8(announcement);
    double synthesisSeconds = 0;
    double speechSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::vector<qint16> samples =
            synthesizer.synthesize(text, SpeechSettings{}, [] { return false; });
        synthesisSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        speechSeconds += double(samples.size()) / synthesizer.sampleRate();
        benchmark::DoNotOptimize(samples.data());
    }
    synthesisRatio = synthesisSeconds / speechSeconds;
    state.counters["synthesis_per_speech"] = synthesisRatio;
}
BENCHMARK(BM_SynthesisPerSecondOfSpeech)->Unit(benchmark::kMillisecond);

// 1 000 stop names of two to four kanji, as an operator's readings.csv of
// a large network would hold, one of them in the announcement.
ReadingDictionary operatorStopNames() {
    const char16_t* const kanji[] = {u"東", u"西", u"南", u"北", u"中", u"山", u"川", u"田",
                                     u"野", u"原", u"橋", u"町", u"台", u"丘", u"森", u"松"};
    const char16_t* const kana[] = {u"ひがし", u"にし", u"みなみ", u"きた", u"なか", u"やま",
                                    u"かわ",   u"た",   u"の",     u"はら", u"ばし", u"まち",
                                    u"だい",   u"おか", u"もり",   u"まつ"};
    ReadingDictionary names;
    names.add(QStringLiteral("市立中央図書館入口"),
              QStringLiteral("しりつちゅうおうとしょかんいりぐち"));
    for (int n = 0; names.size() < 1000; ++n) {
        QString written;
        QString reading;
        for (int value = n + 16; value > 0; value /= 16) {
            written += QString::fromUtf16(kanji[value % 16]);
            reading += QString::fromUtf16(kana[value % 16]);
        }
        names.add(written, reading);
    }
    return names;
}

void BM_ReadingWithOperatorDictionary(benchmark::State& state) {
    KanaReader reader;
    if (!reader.isValid()) {
        state.SkipWithError("MeCab cannot start");
        return;
    }
    reader.setOperatorDictionary(operatorStopNames());
    const QString text = QString::fromUtf8(announcement);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QString kana = reader.reading(text);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(kana.constData());
    }
    readingMs = seconds * 1000 / double(state.iterations());
    state.counters["reading_ms"] = readingMs;
}
BENCHMARK(BM_ReadingWithOperatorDictionary)->Unit(benchmark::kMicrosecond);

// The first startSpeech of the process, as at the program's start: MeCab's
// dictionary and the voice are loaded for the first time.
void measureFirstInitSpeech() {
    Broadcast broadcast({});
    const auto start = std::chrono::steady_clock::now();
    broadcast.startSpeech();
    const auto returned = std::chrono::steady_clock::now();
    HeldWait::until([&broadcast] { return broadcast.speechAvailable(); }, 3000);
    const auto available = std::chrono::steady_clock::now();
    if (!broadcast.speechAvailable())
        return;
    initSpeechMs = std::chrono::duration<double, std::milli>(returned - start).count();
    speechReadyMs = std::chrono::duration<double, std::milli>(available - start).count();
}

void BM_BroadcastForwardToFirstSound(benchmark::State& state) {
    if (!AudioDevice::instance().open()) {
        state.SkipWithError("no audio device");
        return;
    }
    QTemporaryDir dir;
    QFile csv(dir.filePath("12tp.csv"));
    if (!csv.open(QIODevice::WriteOnly) ||
        csv.write(Cp932::encodeLossy(QString::fromUtf8(announcement) + ",0,0\r\n")) < 0) {
        state.SkipWithError("cannot write the broadcast file");
        return;
    }
    csv.close();
    Broadcast broadcast({});
    broadcast.startSpeech();
    broadcast.loadRoute(dir.path(), "12");
    FirstSound sound;
    double totalMs = 0;
    int heard = 0;
    for (auto _ : state) {
        broadcast.stopSpeech();
        broadcast.loadRoute(dir.path(), "12"); // back to the start of the broadcast
        HeldWait::pause(50);
        const double after = sound.msAfter([&broadcast] { broadcast.forwardClicked(); }, 3000);
        const double ms = after < 0 ? 3000.0 : after;
        state.SetIterationTime(ms / 1000.0);
        totalMs += ms;
        heard += after >= 0;
    }
    sound.stop();
    broadcast.stopSpeech();
    broadcast.releaseSpeech();
    clickToSoundMs = totalMs / double(state.iterations());
    state.counters["click_to_sound_ms"] = clickToSoundMs;
    state.counters["heard"] = heard;
}
BENCHMARK(BM_BroadcastForwardToFirstSound)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    useQuietDevicesUnlessSet();
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true); // leave the user's voice settings alone
    measureFirstInitSpeech();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("figure: synthesis_per_speech = %.4f (goal <= 0.1)\n", synthesisRatio);
    std::printf("figure: reading_ms = %.3f (goal <= 5)\n", readingMs);
    std::printf("figure: tape_next_to_first_sound_ms = %.1f (goal <= 150)\n", clickToSoundMs);
    std::printf("figure: init_speech_window_ms = %.2f (goal <= 1)\n", initSpeechMs);
    std::printf("speech ready %.1f ms after InitSpeech\n", speechReadyMs);
    return 0;
}
