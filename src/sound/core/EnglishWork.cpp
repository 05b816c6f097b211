/*
 * Makes a route's English names and announcement texts, and WAV data from a text. workOut() runs
 * in a fixed order: readings into the reader, names through the reader, then texts, which have the
 * names in them. The reader and the voice are kept for later calls.
 */
#include "sound/core/EnglishWork.h"

#include "platform/core/MemoryTuning.h"
#include "sound/core/BroadcastItem.h"
#include "sound/core/EnglishAnnouncement.h"
#include "sound/core/EnglishStopNames.h"
#include "sound/core/EnglishVoice.h"
#include "sound/core/KanaReader.h"
#include "sound/core/WavData.h"

EnglishWork::EnglishWork() = default;
EnglishWork::~EnglishWork() = default;

EnglishVoice& EnglishWork::voice() {
    if (!m_voice)
        m_voice = std::make_unique<EnglishVoice>();
    return *m_voice;
}

EnglishWork::Names EnglishWork::workOut(const EnglishRoute& route) {
    if (!m_reader)
        m_reader = std::make_unique<KanaReader>();
    // Set on every call, before the first reading, because the reader outlives the route.
    m_reader->setOperatorDictionary(route.readings);
    const auto read = [this](const QString& text) { return m_reader->reading(text); };
    Names out;
    out.names = EnglishStopNames::forStops(route.stopNames, route.givenNames, read, route.labial);
    // The names are finished here, and nothing below asks for a reading.
    m_reader->releaseDictionary();
    QVector<BroadcastItem> items;
    for (qsizetype i = 0; i < route.announcements.size(); ++i) {
        BroadcastItem item;
        item.AnnounceText = route.announcements[i];
        // value() gives 0 or an empty string past the end, so shorter lists do no harm.
        item.AdvanceFlag = qint16(route.advanceFlags.value(i));
        item.EnglishText = route.englishTexts.value(i);
        items << item;
    }
    out.texts = EnglishAnnouncement::forItems(items, route.stopNames, out.names);
    // MeCab's lattices and the reader's pieces were freed in this thread's
    // own heap, where the C library would keep them.
    MemoryTuning::giveFreedPagesBack();
    out.voiceName = voice().engineName();
    return out;
}

QByteArray EnglishWork::synthesize(const QString& text, int ratePercent) {
    int sampleRate = 0;
    const std::vector<qint16> samples = voice().synthesize(
        text, ratePercent, [] { return false; }, &sampleRate);
    // A rate of 0 means no sound, and the result is then empty rather than a WAV without samples.
    const QByteArray wav = sampleRate > 0 ? WavData::fromPcm16(samples, sampleRate) : QByteArray();
    MemoryTuning::giveFreedPagesBack();
    return wav;
}
