/*
 * Limits an announcement to maxCharacters characters by walking its UTF-16 units, with a surrogate
 * pair stepped over as one character, and words the warning for a cut.
 */
#include "sound/core/SpokenText.h"

namespace SpokenText {

QString cut(const QString& text, bool* wasCut) {
    qsizetype units = 0;
    int characters = 0;
    while (units < text.size() && characters < maxCharacters) {
        // A surrogate without its partner counts as one character.
        const bool pair = text[units].isHighSurrogate() && units + 1 < text.size() &&
                          text[units + 1].isLowSurrogate();
        units += pair ? 2 : 1;
        ++characters;
    }
    if (wasCut)
        *wasCut = units < text.size();
    return units < text.size() ? text.left(units) : text;
}

QString cutWarning(qsizetype characters) {
    return QStringLiteral("放送文が長すぎるため、先頭の %1 文字だけを読み上げます（全 %2 文字）。")
        .arg(maxCharacters)
        .arg(characters);
}

} // namespace SpokenText
