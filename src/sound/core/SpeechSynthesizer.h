#pragma once

#include "sound/core/EspeakVoice.h"
#include "sound/core/KanaReader.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

struct SpeechSettings;

// Japanese text to speech samples: the text is read by the program's own
// reader (dictionaries, numbers, counters), then spoken by the engine the
// settings name: Open JTalk, or the espeak-ng Japanese voice, which also
// speaks whatever Open JTalk could not. Not thread-safe; keep it on one
// thread.
class SpeechSynthesizer {
public:
    // What an engine made of a text.
    struct Speech {
        std::vector<qint16> samples; // mono
        int sampleRate = 0;
        QString reading; // the katakana actually spoken
        // The engine that spoke it (espeak-ng after a failed Open JTalk).
        bool byOpenJTalk = false;
        // Why Open JTalk did not speak it; empty when it did or was not asked.
        QString problem;
    };

    // With `fallbackVoice` false there is no espeak-ng voice: for a second
    // synthesizer beside the one that has it (espeak-ng allows one voice a
    // process), which speaks with Open JTalk only. The espeak-ng voice is
    // loaded when first needed: where Open JTalk speaks, its data (most of
    // a megabyte) is never read.
    explicit SpeechSynthesizer(bool fallbackVoice = true);
    ~SpeechSynthesizer();

    // True when MeCab works and so does espeak-ng, where there is one
    // (loading it).
    bool isValid() { return m_reader.isValid() && (!m_fallbackVoice || espeakVoice()); }
    // True when MeCab works and the engine `settings` name can speak: Open
    // JTalk where it and its voice are installed (espeak-ng stays unloaded
    // until Open JTalk fails on a text), otherwise as isValid().
    bool canSpeakWith(const SpeechSettings& settings);
    // The espeak-ng voice's rate (loading it); 0 without one.
    int sampleRate() {
        const EspeakVoice* voice = espeakVoice();
        return voice ? voice->sampleRate() : 0;
    }

    // The operator's reading entries over the shipped phrases.
    void setOperatorDictionary(const ReadingDictionary& entries) {
        m_reader.setOperatorDictionary(entries);
    }

    // What the espeak-ng voice is given to read; characters it cannot read
    // are left out and listed in `unread`.
    QString reading(const QString& text, QStringList* unread = nullptr) const {
        return m_reader.reading(text, unread);
    }
    // What Open JTalk is given to read: the program's own reader in front
    // of the engine's analysis.
    QString openJTalkText(const QString& text) const;
    // Closes MeCab's dictionary until the next reading (see KanaReader).
    void releaseDictionary() { m_reader.releaseDictionary(); }

    // `text` spoken by the engine of `settings`; cut short once
    // `cancelled()`. Without espeak-ng a text Open JTalk could not speak
    // has no samples.
    Speech speak(const QString& text, const SpeechSettings& settings,
                 const std::function<bool()>& cancelled, QStringList* unread = nullptr);

    // Mono 16-bit samples at sampleRate(), by espeak-ng.
    std::vector<qint16> synthesize(const QString& text, const SpeechSettings& settings,
                                   const std::function<bool()>& cancelled);
    // The same for a reading already made by reading().
    std::vector<qint16> synthesizeReading(const QString& kana, const SpeechSettings& settings,
                                          const std::function<bool()>& cancelled);

private:
    // The loaded espeak-ng voice; null where there is none or it fails.
    EspeakVoice* espeakVoice();

    KanaReader m_reader;
    bool m_fallbackVoice;
    std::unique_ptr<EspeakVoice> m_voice;
};
