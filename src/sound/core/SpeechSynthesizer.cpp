/*
 * Turns text into sound samples, trying Open JTalk first when the settings choose it and espeak-ng
 * otherwise or when that fails. The reader supplies both forms of the text: a full kana reading
 * for espeak-ng and a mixed one for Open JTalk. The two synthesize functions bypass Open JTalk and
 * use the espeak-ng voice alone.
 */
#include "sound/core/SpeechSynthesizer.h"

#include "sound/core/OpenJTalkVoice.h"
#include "sound/core/SpeechSettings.h"

SpeechSynthesizer::SpeechSynthesizer(bool fallbackVoice) : m_fallbackVoice(fallbackVoice) {}

SpeechSynthesizer::~SpeechSynthesizer() = default;

// Made on first use and then kept, even when invalid, so a failed start is not tried again. The
// pointer stays owned by m_voice; null means no fallback speech.
EspeakVoice* SpeechSynthesizer::espeakVoice() {
    if (!m_fallbackVoice)
        return nullptr;
    if (!m_voice)
        m_voice = std::make_unique<EspeakVoice>();
    return m_voice->isValid() ? m_voice.get() : nullptr;
}

bool SpeechSynthesizer::canSpeakWith(const SpeechSettings& settings) {
    // With Open JTalk complete, only the reader has to be valid; with a part missing, the answer
    // is the same as for espeak-ng.
    if (settings.engine == SpeechSettings::Engine::OpenJTalk &&
        OpenJTalkVoice::missingPart(settings).isEmpty())
        return m_reader.isValid();
    return isValid();
}

// Open JTalk gives accent to what it analyses itself, so it gets the
// sentence as written, with only what our reader knows better (a dictionary
// entry, a number with its counter) handed over as katakana.
QString SpeechSynthesizer::openJTalkText(const QString& text) const {
    return m_reader.mixedReading(text);
}

SpeechSynthesizer::Speech SpeechSynthesizer::speak(const QString& text,
                                                   const SpeechSettings& settings,
                                                   const std::function<bool()>& cancelled,
                                                   QStringList* unread) {
    Speech speech;
    // Needed on the Open JTalk path too: this call is the one that receives `unread`, and the kana
    // is ready if espeak-ng has to take over.
    const QString kana = m_reader.reading(text, unread);
    if (settings.engine == SpeechSettings::Engine::OpenJTalk) {
        OpenJTalkVoice::Result spoken =
            OpenJTalkVoice::synthesize(openJTalkText(text), settings, cancelled);
        if (spoken.outcome == OpenJTalkVoice::Outcome::Spoken) {
            speech.samples = std::move(spoken.samples);
            speech.sampleRate = spoken.sampleRate;
            speech.reading = spoken.reading;
            speech.byOpenJTalk = true;
            return speech;
        }
        // Kept even if espeak-ng then speaks, so a result can carry both samples and a problem.
        speech.problem = spoken.problem;
        // A cancelled request ends here; falling through would start a second synthesis nobody
        // wants.
        if (spoken.outcome == OpenJTalkVoice::Outcome::Cancelled)
            return speech;
    }
    EspeakVoice* voice = espeakVoice();
    if (!voice)
        return speech;
    speech.samples = voice->synthesize(kana, settings, cancelled);
    speech.sampleRate = voice->sampleRate();
    speech.reading = kana;
    return speech;
}

// Ignores settings.engine: even with Open JTalk chosen, the kana goes to espeak-ng.
std::vector<qint16> SpeechSynthesizer::synthesize(const QString& text,
                                                  const SpeechSettings& settings,
                                                  const std::function<bool()>& cancelled) {
    return synthesizeReading(m_reader.reading(text), settings, cancelled);
}

// Takes `kana` as it stands, without the reader. The result is empty when there is no usable
// voice.
std::vector<qint16> SpeechSynthesizer::synthesizeReading(const QString& kana,
                                                         const SpeechSettings& settings,
                                                         const std::function<bool()>& cancelled) {
    EspeakVoice* voice = espeakVoice();
    if (!voice)
        return {};
    return voice->synthesize(kana, settings, cancelled);
}
