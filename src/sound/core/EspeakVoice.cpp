#include "sound/core/EspeakVoice.h"

#include "sound/core/EspeakLibrary.h"
#include "sound/core/SpeechSettings.h"

#include <algorithm>
#include <mutex>

namespace {

struct SynthesisTarget {
    std::vector<qint16>* samples;
    const std::function<bool()>* cancelled;
};

// espeak-ng hands over the samples in pieces; returning 1 aborts.
int collect(short* wave, int count, espeak_EVENT* events) {
    auto* target = static_cast<SynthesisTarget*>(events->user_data);
    if (wave && count > 0)
        target->samples->insert(target->samples->end(), wave, wave + count);
    return (*target->cancelled)() ? 1 : 0;
}

std::atomic<bool> voiceExists{false};

// espeak-ng has one state for the process: the Japanese voice and the
// English fallback take turns with it.
std::mutex& libraryMutex() {
    static std::mutex mutex;
    return mutex;
}

// Once the library is initialised (a sample rate above 0) it is loaded.
const EspeakLibrary& espeak() {
    return *EspeakLibrary::get();
}

// espeak-ng is set up once for the whole process and never shut down:
// espeak_Terminate can wait for ever on the library's own helper threads,
// so the library stays loaded and each voice only borrows it. Synchronous
// output starts no helper thread and synthesises within espeak_Synth.
int initializeOnce() {
    static const int sampleRate = [] {
        const EspeakLibrary* library = EspeakLibrary::get();
        if (!library)
            return 0;
        library->espeak_ng_InitializePath(nullptr);
        if (library->espeak_ng_Initialize(nullptr) != ENS_OK ||
            library->espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK)
            return 0;
        return library->espeak_ng_GetSampleRate();
    }();
    return sampleRate;
}

} // namespace

EspeakVoice::EspeakVoice() {
    if (voiceExists.exchange(true))
        return; // a second voice would share the library's one state
    // The voice may be made while the English fallback speaks.
    const std::lock_guard<std::mutex> lock(libraryMutex());
    const int rate = initializeOnce();
    if (rate <= 0 || espeak().espeak_SetVoiceByName("ja") != EE_OK) {
        voiceExists = false;
        return;
    }
    espeak().espeak_SetSynthCallback(&collect);
    m_sampleRate = rate;
}

EspeakVoice::~EspeakVoice() {
    if (isValid())
        voiceExists = false;
}

std::vector<qint16> EspeakVoice::synthesize(const QString& kana, const SpeechSettings& settings,
                                            const std::function<bool()>& cancelled) {
    std::vector<qint16> samples;
    if (!isValid() || kana.trimmed().isEmpty())
        return samples;
    const SpeechSettings values = settings.clamped();
    const std::lock_guard<std::mutex> lock(libraryMutex());
    const EspeakLibrary& library = espeak();
    library.espeak_SetParameter(espeakRATE, values.rate, 0);
    library.espeak_SetParameter(espeakPITCH, values.pitch, 0);
    library.espeak_SetParameter(espeakVOLUME, 100, 0);
    const QByteArray utf8 = kana.toUtf8();
    SynthesisTarget target{&samples, &cancelled};
    library.espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                         espeakCHARS_UTF8, nullptr, &target);
    return samples;
}

QString EspeakVoice::phonemes(const QString& kana) const {
    if (!isValid())
        return {};
    const std::lock_guard<std::mutex> lock(libraryMutex());
    const QByteArray utf8 = kana.toUtf8();
    const void* position = utf8.constData();
    QString result;
    while (position) {
        const char* piece = espeak().espeak_TextToPhonemes(&position, espeakCHARS_UTF8, 0);
        if (piece)
            result += QString::fromUtf8(piece);
    }
    return result;
}

std::vector<qint16> EspeakVoice::synthesizeInVoice(const char* voiceName, const QString& text,
                                                   int rate, const std::function<bool()>& cancelled,
                                                   int* sampleRate) {
    std::vector<qint16> samples;
    const std::lock_guard<std::mutex> lock(libraryMutex());
    const int libraryRate = initializeOnce();
    if (sampleRate)
        *sampleRate = libraryRate;
    if (libraryRate <= 0 || espeak().espeak_SetVoiceByName(voiceName) != EE_OK)
        return samples;
    const EspeakLibrary& library = espeak();
    library.espeak_SetSynthCallback(&collect);
    library.espeak_SetParameter(espeakRATE, std::clamp(rate, 80, 450), 0);
    library.espeak_SetParameter(espeakPITCH, 50, 0);
    library.espeak_SetParameter(espeakVOLUME, 100, 0);
    const QByteArray utf8 = text.toUtf8();
    SynthesisTarget target{&samples, &cancelled};
    library.espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                         espeakCHARS_UTF8, nullptr, &target);
    // The Japanese voice finds its language as it left it.
    if (voiceExists)
        library.espeak_SetVoiceByName("ja");
    return samples;
}
