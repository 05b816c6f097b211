// The announcer's voice and the speech made ahead at route setting:
//  - from route setting to every announcement of the sample route made
//    (Open JTalk at the lowest priority, in the background);
//  - from "送り" to the first audible sample of an announcement made ahead
//    (real engine and mixer, dummy audio driver);
//  - the voice's pitch range over the sample route: the fundamental of every
//    voiced frame by autocorrelation, from the 5th to the 95th percentile,
//    in semitones (espeak-ng's Japanese is a near monotone of 1.5–3).
// Open JTalk runs as a process of its own beside the board: its memory is
// not the board's, and a memory figure of the board does not include it.
#include "platform/core/Cp932.h"
#include "sound/core/BroadcastFile.h"
#include "sound/core/OpenJTalkVoice.h"
#include "sound/core/ReadingDictionary.h"
#include "sound/core/SpeechCache.h"
#include "sound/core/WavData.h"
#include "sound/ui/AudioDevice.h"
#include "sound/ui/Broadcast.h"
#include "sound/ui/HeldWait.h"
#include "sound/ui/JapaneseSpeechEngine.h"
#include "support/FirstSound.h"
#include "support/QuietDevices.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

const QString route = QStringLiteral("12");

QStringList sampleTexts() {
    const BroadcastFile::Result file =
        BroadcastFile::read(BroadcastFile::find(QStringLiteral(FAREBOARD_SAMPLES_DIR), route));
    QStringList texts;
    for (const BroadcastItem& item : file.items)
        texts << item.AnnounceText;
    return texts;
}

// The fundamental frequencies of the voiced frames of `samples`: 40 ms
// frames every 10 ms, taken at a quarter of the rate, voiced where loud
// enough and periodic (normalised autocorrelation of at least 0.6 at a lag
// within 60–400 Hz). The shortest lag near the best one is taken, so that
// a period is not mistaken for two.
std::vector<double> pitchTrack(const std::vector<qint16>& samples, int sampleRate) {
    constexpr int factor = 4;
    std::vector<double> low;
    for (size_t i = 0; i + factor <= samples.size(); i += factor) {
        double sum = 0;
        for (int k = 0; k < factor; ++k)
            sum += samples[i + size_t(k)];
        low.push_back(sum / factor);
    }
    const int rate = sampleRate / factor;
    const size_t frame = size_t(rate) * 40 / 1000;
    const size_t hop = size_t(rate) / 100;
    const int minLag = rate / 400;
    const int maxLag = rate / 60;
    double loudest = 0;
    std::vector<double> energies;
    for (size_t start = 0; start + frame + size_t(maxLag) < low.size(); start += hop) {
        double energy = 0;
        for (size_t i = 0; i < frame; ++i)
            energy += low[start + i] * low[start + i];
        energies.push_back(energy);
        loudest = std::max(loudest, energy);
    }
    std::vector<double> pitches;
    for (size_t n = 0; n < energies.size(); ++n) {
        if (energies[n] < loudest * 0.02)
            continue;
        const size_t start = n * hop;
        std::vector<double> r(size_t(maxLag) + 1, 0);
        double best = 0;
        for (int lag = minLag; lag <= maxLag; ++lag) {
            double cross = 0, a = 0, b = 0;
            for (size_t i = 0; i < frame; ++i) {
                const double x = low[start + i];
                const double y = low[start + i + size_t(lag)];
                cross += x * y;
                a += x * x;
                b += y * y;
            }
            r[size_t(lag)] = a > 0 && b > 0 ? cross / std::sqrt(a * b) : 0;
            best = std::max(best, r[size_t(lag)]);
        }
        if (best < 0.6)
            continue;
        for (int lag = minLag + 1; lag < maxLag; ++lag) {
            const double value = r[size_t(lag)];
            if (value >= 0.9 * best && value >= r[size_t(lag - 1)] && value >= r[size_t(lag + 1)]) {
                pitches.push_back(double(rate) / lag);
                break;
            }
        }
    }
    return pitches;
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[size_t(fraction * double(values.size() - 1))];
}

struct Figures {
    double readyMs = -1;
    double pitchRange = -1;
    int voicedFrames = 0;
};

// Route setting to every announcement made, then the pitch of what was made.
Figures makeAhead(const QStringList& texts, const QString& settingsFile) {
    Figures figures;
    JapaneseSpeechEngine engine(settingsFile);
    if (!engine.start())
        return figures;
    QElapsedTimer clock;
    clock.start();
    engine.setReadings(ReadingDictionary{}, QStringLiteral("bench"));
    engine.prepare(texts);
    HeldWait::until([&] { return engine.cache().count() >= texts.size(); }, 120000);
    if (engine.cache().count() < texts.size())
        return figures;
    figures.readyMs = double(clock.nsecsElapsed()) / 1e6;

    std::vector<double> pitches;
    QByteArray wav;
    QObject::connect(&engine, &JapaneseSpeechEngine::speechStarted,
                     [&wav](const QByteArray& bytes) { wav = bytes; });
    for (const QString& text : texts) {
        wav.clear();
        engine.speak(text);
        HeldWait::until([&] { return !wav.isEmpty(); }, 10000);
        engine.stop();
        std::vector<qint16> samples;
        int rate = 0;
        if (!WavData::toPcm16(wav, samples, rate))
            continue;
        const std::vector<double> track = pitchTrack(samples, rate);
        pitches.insert(pitches.end(), track.begin(), track.end());
    }
    figures.voicedFrames = int(pitches.size());
    const double low = percentile(pitches, 0.05);
    const double high = percentile(pitches, 0.95);
    if (low > 0)
        figures.pitchRange = 12 * std::log2(high / low);
    return figures;
}

// "送り" through the sample route, every announcement made ahead: the
// median time to the first audible sample.
double forwardToFirstSample(int count, int readyMs) {
    if (!AudioDevice::instance().open())
        return -1;
    Broadcast broadcast({});
    broadcast.startSpeech();
    HeldWait::until([&] { return broadcast.speechAvailable(); }, 10000);
    broadcast.loadRoute(QStringLiteral(FAREBOARD_SAMPLES_DIR), route);
    // The same speech as the first run made is ready by then.
    HeldWait::pause(std::max(readyMs, 0) * 2 + 1000);
    FirstSound sound;
    std::vector<double> times;
    for (int item = 1; item <= count; ++item) {
        broadcast.stopSpeech();
        HeldWait::pause(50);
        const double ms = sound.msAfter([&broadcast] { broadcast.forwardClicked(); }, 5000);
        times.push_back(ms < 0 ? 5000.0 : ms);
    }
    sound.stop();
    broadcast.stopSpeech();
    broadcast.releaseSpeech();
    return percentile(times, 0.5);
}

} // namespace

int main(int argc, char** argv) {
    useQuietDevicesUnlessSet();
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true); // leave the user's voice settings alone
    if (!OpenJTalkVoice::missingPart(SpeechSettings{}).isEmpty()) {
        std::printf("speech_ahead: %s, nothing measured\n",
                    OpenJTalkVoice::missingPart(SpeechSettings{}).toUtf8().constData());
        return 0;
    }
    const QStringList texts = sampleTexts();
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    const QString settingsFile = SpeechSettings::defaultFile();
    QFile::remove(settingsFile); // the defaults: Open JTalk with the shipped voice
    const Figures figures = makeAhead(texts, settingsFile);
    const double forwardMs = forwardToFirstSample(int(texts.size()), int(figures.readyMs));
    std::printf("sample route: %lld announcements, %d voiced frames\n",
                static_cast<long long>(texts.size()), figures.voicedFrames);
    std::printf("Open JTalk runs as its own process: its memory is not counted in the board's\n");
    std::printf("figure: announce_ready_after_route_ms = %.0f (goal <= 10000)\n", figures.readyMs);
    std::printf("figure: forward_to_first_sample_ms = %.1f (goal <= 150)\n", forwardMs);
    std::printf("figure: voice_pitch_range_semitones = %.1f (goal >= 6)\n", figures.pitchRange);
    return 0;
}
