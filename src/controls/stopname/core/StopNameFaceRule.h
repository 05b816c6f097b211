#pragma once

#include <QString>
#include <QtGlobal>

// Which typeface draws a piece of a stop name and which draw the "次は"
// prefix. The sign has no dot font of its own: every character is rendered
// with a Japanese Gothic or Mincho face and sampled into dots, and the
// options let kanji, kana and alphanumerics take different faces. Faces are
// returned by their design names; FaceMap turns them into installed ones.
class StopNameFaceRule {
public:
    static QString gothic() { return QStringLiteral("ＭＳ ゴシック"); }
    static QString mincho() { return QStringLiteral("ＭＳ 明朝"); }

    // The CP932 code of a piece: lead byte × 256 + trail byte for a
    // two-byte character, else the first byte (0 for an empty piece).
    static quint16 codeOf(const QString& piece);

    // True when the piece starts with a one-byte character.
    static bool isSingleByte(const QString& piece);

    // The face of a name's piece by the font rule:
    //   1 Mincho; 2 Gothic for kanji and one-byte characters, else Mincho;
    //   3 the reverse of 2; 4 Gothic for full-width "０".."ｚ", else Mincho;
    //   0 and any other value Gothic.
    static QString faceFor(int fontRule, const QString& piece);

    // Characters written for vertical text are shown in their horizontal
    // form, a quarter turn away: "丨"→"ー", "｜"→"－", "↓"→"→", "↑"→"←".
    // Any other piece is returned unchanged.
    static QString horizontalForm(const QString& piece);

    // Faces of "次" and "は" by the prefix font rule: 0 all Gothic, 1 "は"
    // Mincho, 2 all Mincho, 3 "は" Gothic. Other values draw as 0.
    static QString nextFace(int prefixFontRule);
    static QString particleFace(int prefixFontRule);
};
