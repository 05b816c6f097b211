#pragma once

#include "sound/core/EspeakVoice.h"
#include "sound/core/KanaReader.h"

#include <QString>
#include <functional>
#include <vector>

struct SpeechSettings;

// Japanese text to speech samples: the kana reading of the text, spoken by
// the espeak-ng Japanese voice. Not thread-safe; keep it on one thread.
class SpeechSynthesizer {
public:
    // True when both MeCab and espeak-ng are working.
    bool isValid() const { return m_reader.isValid() && m_voice.isValid(); }
    int sampleRate() const { return m_voice.sampleRate(); }

    // The operator's reading entries over the shipped phrases.
    void setOperatorDictionary(const ReadingDictionary& entries) {
        m_reader.setOperatorDictionary(entries);
    }

    // What the voice is given to read; characters it cannot read are left
    // out and listed in `unread`.
    QString reading(const QString& text, QStringList* unread = nullptr) const {
        return m_reader.reading(text, unread);
    }
    // Closes MeCab's dictionary until the next reading (see KanaReader).
    void releaseDictionary() { m_reader.releaseDictionary(); }

    // Mono 16-bit samples at sampleRate(); cut short once `cancelled()`.
    std::vector<qint16> synthesize(const QString& text, const SpeechSettings& settings,
                                   const std::function<bool()>& cancelled);
    // The same for a reading already made by reading().
    std::vector<qint16> synthesizeReading(const QString& kana, const SpeechSettings& settings,
                                          const std::function<bool()>& cancelled) {
        return m_voice.synthesize(kana, settings, cancelled);
    }

private:
    KanaReader m_reader;
    EspeakVoice m_voice;
};
