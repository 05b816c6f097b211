#pragma once

#include <QString>
#include <functional>
#include <vector>

struct SpeechSettings;

// The espeak-ng Japanese voice, synthesising into memory. espeak-ng keeps
// global state and is not thread-safe: create at most one voice at a time
// and use it on one thread only.
class EspeakVoice {
public:
    EspeakVoice();
    ~EspeakVoice();
    EspeakVoice(const EspeakVoice&) = delete;
    EspeakVoice& operator=(const EspeakVoice&) = delete;

    // False when espeak-ng or its Japanese voice could not be loaded.
    bool isValid() const { return m_sampleRate > 0; }
    int sampleRate() const { return m_sampleRate; }

    // Mono 16-bit samples of `kana` read with the rate and pitch of
    // `settings` (the volume is the mixer's business). Returns what was made
    // so far once `cancelled()` returns true.
    std::vector<qint16> synthesize(const QString& kana, const SpeechSettings& settings,
                                   const std::function<bool()>& cancelled);

    // The phonemes the voice makes of `kana`, in espeak-ng's notation; a
    // stretch it reads in another language is marked by that language's
    // name in brackets, "(en)".
    QString phonemes(const QString& kana) const;

    // `text` spoken by espeak-ng's voice `voiceName` ("en-us") at `rate`
    // words a minute, from any thread: it takes turns with the Japanese
    // voice, whose language is set back afterwards. `sampleRate` tells the
    // samples' rate (0 when espeak-ng is missing).
    static std::vector<qint16> synthesizeInVoice(const char* voiceName, const QString& text,
                                                 int rate, const std::function<bool()>& cancelled,
                                                 int* sampleRate);

private:
    int m_sampleRate = 0;
};
