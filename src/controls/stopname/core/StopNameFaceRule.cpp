/*
 * Chooses a typeface for a piece by encoding it to CP932 and comparing the code of its first
 * character with fixed bounds. No state is kept between calls: faceFor relies on the two local
 * helpers, which rest on isSingleByte and codeOf, while the prefix faces depend on the rule number
 * alone.
 */
#include "controls/stopname/core/StopNameFaceRule.h"

#include "platform/core/Cp932.h"

#include <array>
#include <utility>

namespace {

// 0x889F is the first kanji of CP932; below it lie kana, symbols and the
// full-width alphanumerics.
constexpr quint16 firstKanji = 0x889F;
constexpr quint16 firstFullWidthDigit = 0x824F; // "０"
constexpr quint16 lastFullWidthLetter = 0x829A; // "ｚ"

// An empty piece is not single-byte and has code 0, so it fails both tests: rule 2 gives it Mincho
// and rule 3 Gothic.
bool kanjiOrSingle(const QString& piece) {
    return StopNameFaceRule::isSingleByte(piece) || StopNameFaceRule::codeOf(piece) >= firstKanji;
}

bool fullWidthAlphanumeric(const QString& piece) {
    if (StopNameFaceRule::isSingleByte(piece))
        return false;
    const quint16 code = StopNameFaceRule::codeOf(piece);
    return code >= firstFullWidthDigit && code <= lastFullWidthLetter;
}

} // namespace

quint16 StopNameFaceRule::codeOf(const QString& piece) {
    const QByteArray bytes = Cp932::encodeLossy(piece);
    if (bytes.isEmpty())
        return 0;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (Cp932::isLeadByte(lead) && bytes.size() >= 2)
        return quint16(lead * 256 + static_cast<unsigned char>(bytes[1]));
    return lead;
}

bool StopNameFaceRule::isSingleByte(const QString& piece) {
    const QByteArray bytes = Cp932::encodeLossy(piece);
    return !bytes.isEmpty() && !Cp932::isLeadByte(static_cast<unsigned char>(bytes[0]));
}

QString StopNameFaceRule::faceFor(int fontRule, const QString& piece) {
    switch (fontRule) {
    case 1:
        return mincho();
    case 2:
        return kanjiOrSingle(piece) ? gothic() : mincho();
    case 3:
        return kanjiOrSingle(piece) ? mincho() : gothic();
    case 4:
        return fullWidthAlphanumeric(piece) ? gothic() : mincho();
    default:
        return gothic();
    }
}

QString StopNameFaceRule::horizontalForm(const QString& piece) {
    static const std::array<std::pair<QChar, QChar>, 4> turns{{
        {QChar(0x4E28), QChar(0x30FC)},
        {QChar(0xFF5C), QChar(0xFF0D)},
        {QChar(0x2193), QChar(0x2192)},
        {QChar(0x2191), QChar(0x2190)},
    }};
    // A piece may hold two one-byte characters or none; only a lone UTF-16 unit can match the
    // table, and front() needs a non-empty string.
    if (piece.size() != 1)
        return piece;
    for (const auto& [vertical, horizontal] : turns) {
        if (piece.front() == vertical)
            return QString(horizontal);
    }
    return piece;
}

QString StopNameFaceRule::nextFace(int prefixFontRule) {
    return (prefixFontRule == 2 || prefixFontRule == 3) ? mincho() : gothic();
}

QString StopNameFaceRule::particleFace(int prefixFontRule) {
    return (prefixFontRule == 1 || prefixFontRule == 2) ? mincho() : gothic();
}
