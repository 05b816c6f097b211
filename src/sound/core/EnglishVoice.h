#pragma once

#include <QString>
#include <functional>
#include <vector>

struct cst_voice_struct;

// The English voice of the bilingual announcements: Flite with its US
// female voice (cmu_us_slt), or espeak-ng's American English where Flite
// is missing. Flite keeps global state: use one voice on one thread.
class EnglishVoice {
public:
    enum class Engine { None, Flite, Espeak };

    // `preferred` Flite takes espeak-ng when Flite cannot be loaded.
    explicit EnglishVoice(Engine preferred = Engine::Flite);

    Engine engine() const { return m_engine; }
    bool isValid() const { return m_engine != Engine::None; }
    // The name shown to the operator ("Flite (cmu_us_slt)").
    QString engineName() const;

    // Mono 16-bit samples of `text` at `ratePercent` of the voice's own
    // speed; `sampleRate` tells their rate. Cut short once `cancelled()`
    // (espeak-ng only: Flite makes a sentence at once).
    std::vector<qint16> synthesize(const QString& text, int ratePercent,
                                   const std::function<bool()>& cancelled, int* sampleRate);

private:
    Engine m_engine = Engine::None;
    cst_voice_struct* m_flite = nullptr;
};
