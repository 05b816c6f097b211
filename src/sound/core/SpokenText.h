#pragma once

#include <QString>

// How much of an announcement is spoken. Reading and synthesis take time
// in proportion to the text, and a broadcast file may hold a line of
// megabytes; no real announcement comes near this length.
namespace SpokenText {

constexpr int maxCharacters = 2000;

// The first maxCharacters characters of `text` (a character outside the
// basic plane counts as one and is never split); `wasCut` tells whether
// anything was left off.
QString cut(const QString& text, bool* wasCut);

// The warning written to the error output when an announcement is cut.
QString cutWarning(qsizetype characters);

} // namespace SpokenText
