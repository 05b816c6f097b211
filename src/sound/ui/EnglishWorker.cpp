#include "sound/ui/EnglishWorker.h"

#include "platform/core/MemoryTuning.h"
#include "sound/core/BroadcastItem.h"
#include "sound/core/EnglishAnnouncement.h"
#include "sound/core/EnglishStopNames.h"
#include "sound/core/EnglishVoice.h"
#include "sound/core/KanaReader.h"
#include "sound/core/WavData.h"

EnglishWorker::EnglishWorker() = default;
EnglishWorker::~EnglishWorker() = default;

EnglishVoice& EnglishWorker::voice() {
    if (!m_voice)
        m_voice = std::make_unique<EnglishVoice>();
    return *m_voice;
}

void EnglishWorker::workOut(quint64 route, const EnglishSpeech::Route& input) {
    if (!m_reader)
        m_reader = std::make_unique<KanaReader>();
    m_reader->setOperatorDictionary(input.readings);
    const auto read = [this](const QString& text) { return m_reader->reading(text); };
    const QStringList names =
        EnglishStopNames::forStops(input.stopNames, input.givenNames, read, input.labial);
    m_reader->releaseDictionary();
    QVector<BroadcastItem> items;
    for (qsizetype i = 0; i < input.announcements.size(); ++i) {
        BroadcastItem item;
        item.AnnounceText = input.announcements[i];
        item.AdvanceFlag = qint16(input.advanceFlags.value(i));
        item.EnglishText = input.englishTexts.value(i);
        items << item;
    }
    const QStringList texts = EnglishAnnouncement::forItems(items, input.stopNames, names);
    // MeCab's lattices and the reader's pieces were freed in this thread's
    // own heap, where the C library would keep them.
    MemoryTuning::giveFreedPagesBack();
    emit workedOut(route, names, texts, voice().engineName());
}

void EnglishWorker::synthesize(const QString& key, const QString& text, int ratePercent) {
    int sampleRate = 0;
    const std::vector<qint16> samples = voice().synthesize(
        text, ratePercent, [] { return false; }, &sampleRate);
    const QByteArray wav = sampleRate > 0 ? WavData::fromPcm16(samples, sampleRate) : QByteArray();
    MemoryTuning::giveFreedPagesBack();
    emit synthesized(key, wav);
}
