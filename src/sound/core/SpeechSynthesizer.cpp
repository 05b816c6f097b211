#include "sound/core/SpeechSynthesizer.h"

std::vector<qint16> SpeechSynthesizer::synthesize(const QString& text,
                                                  const SpeechSettings& settings,
                                                  const std::function<bool()>& cancelled) {
    return m_voice.synthesize(m_reader.reading(text), settings, cancelled);
}
