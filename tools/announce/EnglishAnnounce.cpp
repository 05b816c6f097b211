/*
 * Turns Japanese text and whole routes into English speech files. Text is first put into Latin
 * letters, with the Japanese synthesizer supplying the readings, then spoken by one English voice
 * that the whole process shares, and saved as WAV. A route export builds the English texts from
 * the route's stops and announcements and sends each non-empty one down that same path. Functions
 * that can fail return the reason, and an empty optional means success.
 */
#include "EnglishAnnounce.h"

#include "route/core/RouteFolder.h"
#include "sound/core/EnglishAnnouncement.h"
#include "sound/core/EnglishStopNames.h"
#include "sound/core/EnglishVoice.h"
#include "sound/core/RomajiName.h"
#include "sound/core/SpeechSettings.h"
#include "sound/core/SpeechSynthesizer.h"
#include "sound/core/WavData.h"

#include <QDir>
#include <QSaveFile>

namespace EnglishAnnounce {

namespace {

// The returned function holds a reference to the synthesizer, so it must not outlive it.
RomajiName::Reader readerOf(const SpeechSynthesizer& synthesizer) {
    return [&synthesizer](const QString& text) { return synthesizer.reading(text); };
}

// Built on the first call and then reused, so an export does not set up a voice for each file.
EnglishVoice& voice() {
    static EnglishVoice shared;
    return shared;
}

} // namespace

QString romaji(const SpeechSynthesizer& synthesizer, const QString& text) {
    return RomajiName::fromName(text, readerOf(synthesizer));
}

std::optional<QString> writeWav(const SpeechSynthesizer& synthesizer, const QString& text,
                                const QString& path) {
    if (!voice().isValid())
        return QStringLiteral("英語の声（Flite か espeak-ng）を使えません");
    const SpeechSettings settings = SpeechSettings::load(SpeechSettings::defaultFile());
    int sampleRate = 0;
    // The callback always answers false, so the speech is never cut short.
    const std::vector<qint16> samples = voice().synthesize(
        romaji(synthesizer, text), settings.englishRate, [] { return false; }, &sampleRate);
    // A rate still at 0 after synthesis falls back to 16000, so the WAV header gets a usable
    // value.
    const QByteArray wav = WavData::fromPcm16(samples, sampleRate > 0 ? sampleRate : 16000);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(wav) != wav.size() || !out.commit())
        return path + QStringLiteral(": ") + out.errorString();
    return std::nullopt;
}

std::optional<QString> exportRoute(const SpeechSynthesizer& synthesizer, const QString& folder,
                                   const QString& routeBase, const QString& output,
                                   const std::function<void(const QString& line)>& print) {
    const RouteFolder::Loaded route = RouteFolder::load(folder, routeBase);
    QStringList stops;
    for (const FareRecord& stop : route.data.stops)
        stops << stop.StopName;
    const QStringList names = EnglishStopNames::forStops(stops, route.data.englishNames,
                                                         readerOf(synthesizer), Romaji::Labial::N);
    const QStringList texts = EnglishAnnouncement::forItems(route.data.announcements, stops, names);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (texts[i].isEmpty())
            continue;
        // Skipped texts still use up their number: if the second of three is empty, the files are
        // 001-en.wav and 003-en.wav.
        const QString name = QStringLiteral("%1-en.wav").arg(i + 1, 3, 10, QLatin1Char('0'));
        if (const auto failure = writeWav(synthesizer, texts[i], QDir(output).filePath(name)))
            return failure;
        print(name + QStringLiteral("  ") + texts[i] + u'\n');
    }
    return std::nullopt;
}

} // namespace EnglishAnnounce
