/*
 * Turns English text into samples with Flite or espeak-ng. The constructor settles the engine for
 * the object's life, and synthesize() follows that choice. Both engines' voices are shared by the
 * whole process, so a second object brings no second voice. A sample rate of 0 after synthesize()
 * means that no sound was made.
 */
#include "sound/core/EnglishVoice.h"

#include "sound/core/EspeakVoice.h"
#include "sound/core/FliteLibrary.h"

#include <algorithm>
#include <cstdio>

namespace {

// Flite's voice is made once for the process and never freed: the voice
// library keeps it registered.
cst_voice* fliteVoice() {
    // The static keeps a failure too: once a library was missing, later calls return nullptr
    // without trying again.
    static cst_voice* const voice = []() -> cst_voice* {
        const FliteLibrary* flite = FliteLibrary::get();
        const FliteVoiceLibrary* slt = FliteVoiceLibrary::get();
        if (!flite || !slt)
            return nullptr;
        flite->flite_init();
        return slt->register_cmu_us_slt(nullptr);
    }();
    return voice;
}

bool espeakHasEnglish() {
    int rate = 0;
    // The text is empty because the sample rate is all that is wanted from this call.
    EspeakVoice::synthesizeInVoice(
        "en-us", QString(), 175, [] { return false; }, &rate);
    return rate > 0;
}

} // namespace

EnglishVoice::EnglishVoice(Engine preferred) {
    if (preferred == Engine::Flite) {
        m_flite = fliteVoice();
        if (m_flite) {
            m_engine = Engine::Flite;
            return;
        }
        std::fprintf(stderr,
                     "fareboard: Flite がないため、英語の放送は espeak-ng で読み上げます\n");
    }
    // Reached when espeak-ng was asked for or Flite is missing; Engine::None loads no library at
    // all.
    if (preferred != Engine::None && espeakHasEnglish())
        m_engine = Engine::Espeak;
}

QString EnglishVoice::engineName() const {
    switch (m_engine) {
    case Engine::Flite:
        return QStringLiteral("Flite (cmu_us_slt)");
    case Engine::Espeak:
        return QStringLiteral("espeak-ng (en-us)");
    case Engine::None:
        break;
    }
    return QString();
}

std::vector<qint16> EnglishVoice::synthesize(const QString& text, int ratePercent,
                                             const std::function<bool()>& cancelled,
                                             int* sampleRate) {
    std::vector<qint16> samples;
    *sampleRate = 0;
    // At the limits espeak-ng gets 175 * 50 / 100 = 87 and 175 * 200 / 100 = 350, both inside the
    // 80 to 450 that synthesizeInVoice() allows.
    const int rate = std::clamp(ratePercent, 50, 200);
    if (text.trimmed().isEmpty())
        return samples;
    if (m_engine == Engine::Espeak)
        return EspeakVoice::synthesizeInVoice("en-us", text, 175 * rate / 100, cancelled,
                                              sampleRate);
    if (m_engine != Engine::Flite)
        return samples;
    // Neither pointer can be null here: m_engine is Flite only after fliteVoice() gave a voice,
    // which needs the library.
    const FliteLibrary& flite = *FliteLibrary::get();
    // Flite's speed is a stretch of every sound: 2 is half as fast.
    flite.flite_feat_set_float(m_flite->features, "duration_stretch", 100.0f / float(rate));
    const QByteArray utf8 = text.toUtf8();
    cst_wave* wave = flite.flite_text_to_wave(utf8.constData(), m_flite);
    if (!wave)
        return samples;
    if (wave->num_channels == 1 && wave->num_samples > 0) {
        // The samples belong to the wave, so they are copied before delete_wave() frees them.
        samples.assign(wave->samples, wave->samples + wave->num_samples);
        *sampleRate = wave->sample_rate;
    }
    flite.delete_wave(wave);
    return samples;
}
