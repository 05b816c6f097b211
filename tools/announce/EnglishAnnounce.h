#pragma once

#include <QString>
#include <functional>
#include <optional>

class SpeechSynthesizer;

// fareboard-announce --english: the English the board says after the
// Japanese, with the reading the Japanese voice gives the names.
namespace EnglishAnnounce {

// The name or sentence `text` in Latin letters, as the sign and the
// English voice give it (Japanese pieces by their reading, Latin letters
// kept).
QString romaji(const SpeechSynthesizer& synthesizer, const QString& text);

// Speaks `text` (its Japanese pieces in Latin letters) with the English
// voice at the speech settings' English rate into the WAV file `path`;
// the reason when it cannot.
std::optional<QString> writeWav(const SpeechSynthesizer& synthesizer, const QString& text,
                                const QString& path);

// Writes the English of every announcement of route `routeBase` in
// `folder` that has one as `output`/NNN-en.wav (NNN the announcement's
// number), printing each file's name and text through `print`; the reason
// when it cannot.
std::optional<QString> exportRoute(const SpeechSynthesizer& synthesizer, const QString& folder,
                                   const QString& routeBase, const QString& output,
                                   const std::function<void(const QString& line)>& print);

} // namespace EnglishAnnounce
