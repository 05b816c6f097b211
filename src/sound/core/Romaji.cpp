#include "sound/core/Romaji.h"

#include <QHash>

namespace Romaji {

namespace {

// One mora of each full-size katakana.
const QHash<char16_t, QString>& syllables() {
    static const QHash<char16_t, QString> table = [] {
        const char16_t* kana =
            u"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモ"
            u"ヤユヨラリルレロワヰヱヲガギグゲゴザジズゼゾダヂヅデドバビブベボ"
            u"パピプペポヴ";
        const char* letters[] = {
            "a",  "i",  "u",  "e",   "o",   "ka", "ki", "ku", "ke", "ko", "sa", "shi", "su",
            "se", "so", "ta", "chi", "tsu", "te", "to", "na", "ni", "nu", "ne", "no",  "ha",
            "hi", "fu", "he", "ho",  "ma",  "mi", "mu", "me", "mo", "ya", "yu", "yo",  "ra",
            "ri", "ru", "re", "ro",  "wa",  "i",  "e",  "o",  "ga", "gi", "gu", "ge",  "go",
            "za", "ji", "zu", "ze",  "zo",  "da", "ji", "zu", "de", "do", "ba", "bi",  "bu",
            "be", "bo", "pa", "pi",  "pu",  "pe", "po", "vu"};
        QHash<char16_t, QString> result;
        for (int i = 0; kana[i]; ++i)
            result.insert(kana[i], QString::fromLatin1(letters[i]));
        // ヶ in a reading is the particle ga (桜ヶ丘 Sakuragaoka).
        result.insert(u'ヶ', QStringLiteral("ga"));
        return result;
    }();
    return table;
}

bool isVowel(QChar c) {
    return QStringLiteral("aeiou").contains(c);
}

char16_t toKatakana(char16_t c) {
    return c >= 0x3041 && c <= 0x3096 ? char16_t(c + 0x60) : c;
}

// The consonant of a mora: its letters without the vowel.
QString consonantOf(const QString& letters) {
    return !letters.isEmpty() && isVowel(letters.back()) ? letters.chopped(1) : letters;
}

// A small ャ, ュ, ョ after a kana of the i row: キャ kya, シャ sha, チュ chu,
// and after another kana デュ dyu, フュ fyu.
QString withSmallY(const QString& before, QChar vowel) {
    const QString stem = consonantOf(before);
    if (stem.endsWith(QStringLiteral("sh")) || stem.endsWith(QStringLiteral("ch")) ||
        stem.endsWith(u'j'))
        return stem + vowel;
    return stem + u'y' + vowel;
}

// A small ァ, ィ, ゥ, ェ, ォ changes the vowel of the kana before it, as
// loanwords are written: ファ fa, ティ ti, ウィ wi, シェ she, イェ ye.
QString withSmallVowel(const QString& before, QChar vowel) {
    if (before == u"u")
        return QStringLiteral("w") + vowel;
    if (before == u"i")
        return QStringLiteral("y") + vowel;
    return consonantOf(before) + vowel;
}

// The vowel of a small kana; none for any other character.
QChar smallVowel(char16_t c) {
    static const QString small = QStringLiteral("ァィゥェォャュョ");
    static const QString vowels = QStringLiteral("aiueoauo");
    const qsizetype at = small.indexOf(QChar(c));
    return at < 0 ? QChar() : vowels[at];
}

bool isSmallY(char16_t c) {
    return c == u'ャ' || c == u'ュ' || c == u'ョ';
}

// One mora, or a mark that waits for the mora after it.
struct Token {
    enum class Kind { Mora, Doubling, SyllabicN, LongMark, Other };
    Kind kind = Kind::Other;
    QString letters;
    bool loanword = false;
};

// The kana as moras; a small kana joins the mora before it (キャ kya, ファ fa).
std::vector<Token> tokens(const QString& kana, const std::vector<bool>& loanword) {
    std::vector<Token> result;
    for (qsizetype i = 0; i < kana.size(); ++i) {
        const char16_t c = toKatakana(kana[i].unicode());
        const bool loan = i < qsizetype(loanword.size()) && loanword[size_t(i)];
        using Kind = Token::Kind;
        if (const auto found = syllables().constFind(c); found != syllables().constEnd()) {
            result.push_back({Kind::Mora, *found, loan});
            continue;
        }
        if (const QChar vowel = smallVowel(c); !vowel.isNull()) {
            if (!result.empty() && result.back().kind == Kind::Mora) {
                QString& last = result.back().letters;
                last = isSmallY(c) ? withSmallY(last, vowel) : withSmallVowel(last, vowel);
            } else {
                result.push_back({Kind::Mora, QString(vowel), loan}); // a lone small kana
            }
            continue;
        }
        switch (c) {
        case u'ッ':
            result.push_back({Kind::Doubling, {}, loan});
            break;
        case u'ン':
            result.push_back({Kind::SyllabicN, {}, loan});
            break;
        case u'ー':
            result.push_back({Kind::LongMark, {}, loan});
            break;
        default:
            result.push_back({Kind::Other, QString(QChar(c)), loan});
        }
    }
    return result;
}

// ン before the mora `next` (empty at the end or before a non-kana).
QString syllabicN(const QString& next, Labial labial) {
    if (next.isEmpty())
        return QStringLiteral("n");
    const QChar first = next[0];
    if (isVowel(first) || first == u'y')
        return QStringLiteral("n'");
    if (labial == Labial::M && (first == u'b' || first == u'm' || first == u'p'))
        return QStringLiteral("m");
    return QStringLiteral("n");
}

// オウ, オオ and ウウ of a Japanese word are one long vowel: Tokyo, Osaka.
bool lengthens(const QString& out, const Token& vowel) {
    return !vowel.loanword &&
           ((vowel.letters == u"u" && (out.endsWith(u'o') || out.endsWith(u'u'))) ||
            (vowel.letters == u"o" && out.endsWith(u'o')));
}

} // namespace

QString fromKana(const QString& kana, Labial labial, const std::vector<bool>& loanword) {
    using Kind = Token::Kind;
    const std::vector<Token> moras = tokens(kana, loanword);
    QString out;
    bool afterMora = false; // the letters before are a mora of the same word
    for (size_t i = 0; i < moras.size(); ++i) {
        const Token& token = moras[i];
        const Token* next = i + 1 < moras.size() ? &moras[i + 1] : nullptr;
        const QString nextLetters = next && next->kind == Kind::Mora ? next->letters : QString();
        switch (token.kind) {
        case Kind::Mora:
            if (!(afterMora && lengthens(out, token)))
                out += token.letters;
            afterMora = true;
            break;
        case Kind::Doubling:
            // ッ doubles the consonant after it, ッチ as tch; elsewhere silent.
            if (!nextLetters.isEmpty() && !isVowel(nextLetters[0]))
                out += nextLetters.startsWith(QStringLiteral("ch")) ? QChar(u't') : nextLetters[0];
            afterMora = false;
            break;
        case Kind::SyllabicN:
            out += syllabicN(nextLetters, labial);
            afterMora = false;
            break;
        case Kind::LongMark:
            if (afterMora && !token.loanword && (out.endsWith(u'e') || out.endsWith(u'i')))
                out += u'i';
            afterMora = false;
            break;
        case Kind::Other:
            out += token.letters;
            afterMora = false;
            break;
        }
    }
    return out;
}

QString capitalized(const QString& word) {
    if (word.isEmpty())
        return word;
    return word.front().toUpper() + word.mid(1);
}

} // namespace Romaji
