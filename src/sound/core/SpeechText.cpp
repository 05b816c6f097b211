#include "sound/core/SpeechText.h"

#include <QHash>
#include <QRegularExpression>

namespace SpeechText {

namespace {

// Variant forms found in place and family names, outside the word
// dictionary, with the form the dictionary knows. Compatibility ideographs
// that NFKC already maps are not listed.
const QHash<char32_t, char32_t>& commonForms() {
    static const QHash<char32_t, char32_t> table = {
        {U'髙', U'高'}, {U'﨑', U'崎'}, {U'嵜', U'崎'}, {U'𥔎', U'崎'}, {U'碕', U'崎'},
        {U'德', U'徳'}, {U'濵', U'濱'}, {U'邊', U'辺'}, {U'邉', U'辺'}, {U'𠮷', U'吉'},
        {U'曻', U'昇'}, {U'靑', U'青'}, {U'淸', U'清'}, {U'槗', U'橋'}, {U'𣘺', U'橋'},
        {U'﨔', U'欅'}, {U'瀨', U'瀬'}, {U'豐', U'豊'}, {U'榮', U'栄'}, {U'敎', U'教'},
        {U'黑', U'黒'}, {U'增', U'増'}, {U'舊', U'旧'}, {U'驛', U'駅'}, {U'縣', U'県'},
        {U'廣', U'広'}, {U'國', U'国'}, {U'澤', U'沢'}, {U'齋', U'斎'}, {U'齊', U'斉'},
    };
    return table;
}

// The symbols the voice would read in English, as a Japanese announcer
// reads them.
const QHash<char32_t, const char16_t*>& symbolWords() {
    static const QHash<char32_t, const char16_t*> words = {
        {U'%', u"パーセント"}, {U'&', u"アンド"},   {U'@', u"アット"}, {U'#', u"シャープ"},
        {U'+', u"プラス"},     {U'=', u"イコール"}, {U'~', u"カラ"},   {U'〜', u"カラ"},
        {U'～', u"カラ"},      {U'*', u" "},        {U'/', u" "},      {U'\\', u" "},
        {U'・', u" "},         {U'.', u"。"},       {U'ヶ', u"ガ"},    {U'ヵ', u"カ"},
        {U'ゕ', u"カ"},        {U'ゖ', u"ケ"},      {U'ゎ', u"ワ"},    {U'ヮ', u"ワ"},
    };
    return words;
}

bool isKanaLetter(char32_t c) {
    return (c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA);
}

// The small kana that only follow another kana (ァ in ファ, ッ in カッタ).
char32_t fullSize(char32_t c) {
    static const QHash<char32_t, char32_t> sizes = {
        {U'ァ', U'ア'}, {U'ィ', U'イ'}, {U'ゥ', U'ウ'}, {U'ェ', U'エ'}, {U'ォ', U'オ'},
        {U'ャ', U'ヤ'}, {U'ュ', U'ユ'}, {U'ョ', U'ヨ'}, {U'ッ', U'ツ'}, {U'ぁ', U'あ'},
        {U'ぃ', U'い'}, {U'ぅ', U'う'}, {U'ぇ', U'え'}, {U'ぉ', U'お'}, {U'ゃ', U'や'},
        {U'ゅ', U'ゆ'}, {U'ょ', U'よ'}, {U'っ', U'つ'},
    };
    return sizes.value(c, c);
}

// A Latin letter with accents (é, Ä) as its plain letter; 0 for others.
char32_t plainLatin(char32_t c) {
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    const char16_t base = decomposed.isEmpty() ? 0 : decomposed.front().unicode();
    return base < 0x80 && QChar::isLetter(base) ? base : 0;
}

} // namespace

QString letterName(char32_t c) {
    static const char16_t* const names[26] = {
        u"エー",   u"ビー",       u"シー",     u"ディー", u"イー",  u"エフ",   u"ジー",
        u"エイチ", u"アイ",       u"ジェイ",   u"ケー",   u"エル",  u"エム",   u"エヌ",
        u"オー",   u"ピー",       u"キュー",   u"アール", u"エス",  u"ティー", u"ユー",
        u"ブイ",   u"ダブリュー", u"エックス", u"ワイ",   u"ゼット"};
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'))
        return QString::fromUtf16(names[(c | 0x20) - U'a']);
    return {};
}

QString forVoice(const QString& reading, QStringList* unread) {
    QString voice;
    for (char32_t c : reading.toUcs4()) {
        const bool afterKana =
            !voice.isEmpty() && (isKanaLetter(voice.back().unicode()) || voice.back() == u'ー');
        const auto word = symbolWords().constFind(c);
        if (word != symbolWords().cend()) {
            voice += QString::fromUtf16(*word);
        } else if (isKanaLetter(c)) {
            voice += QChar(char16_t(afterKana ? c : fullSize(c)));
        } else if (c == U'ー') {
            if (afterKana)
                voice += QChar(c);
        } else if (c == U'ゝ' || c == U'ヽ' || c == U'ゞ' || c == U'ヾ') {
            if (afterKana && voice.back() != u'ー')
                voice += voice.back(); // the kana repeated
        } else if (const QString name = letterName(plainLatin(c)); !name.isEmpty()) {
            voice += name;
        } else if (!isKanji(c) &&
                   (c < 0x80 || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF65))) {
            voice += QString::fromUcs4(&c, 1); // pauses and marks the voice passes over
        } else {
            const QString character = QString::fromUcs4(&c, 1);
            if (unread && !unread->contains(character))
                unread->append(character);
        }
    }
    return voice;
}

QString withCommonKanji(const QString& text) {
    const QHash<char32_t, char32_t>& forms = commonForms();
    QString result;
    result.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        const auto form = forms.constFind(c);
        const char32_t chosen = form == forms.cend() ? c : *form;
        result += QString::fromUcs4(&chosen, 1);
    }
    return result;
}

namespace {

// `text` with each match of `pattern` replaced by what `replacement` makes
// of it.
template <typename Replacement>
QString replacedEach(const QString& text, const QRegularExpression& pattern,
                     Replacement replacement) {
    QString result;
    qsizetype last = 0;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(text).mid(last, match.capturedStart() - last);
        result += replacement(match);
        last = match.capturedEnd();
    }
    result += QStringView(text).mid(last);
    return result;
}

} // namespace

QString normalized(const QString& text) {
    const QString plain = withCommonKanji(text.normalized(QString::NormalizationForm_KC));
    // Commas between groups of three digits are thousands separators
    // (1,000 is 1000); any other comma between digits stays (1,2,3番,
    // 1,0000).
    static const QRegularExpression grouped(
        QStringLiteral("(?<![0-9])(?<![0-9],)[0-9]{1,3}(?:,[0-9]{3})+(?![0-9])(?!,[0-9])"));
    const QString whole = replacedEach(plain, grouped, [](const QRegularExpressionMatch& match) {
        return match.captured().remove(u',');
    });
    // A clock time is read as hours and minutes; "12:00" as the hour alone.
    static const QRegularExpression clock(
        QStringLiteral("(?<![0-9:])([0-9]{1,2}):([0-9]{2})(?![0-9:])"));
    QString timed = replacedEach(whole, clock, [](const QRegularExpressionMatch& match) {
        QString time = match.captured(1) + u'時';
        if (match.captured(2) != u"00")
            time += QString::number(match.captured(2).toInt()) + u'分';
        return time;
    });
    // A decimal point is read テン, not as a sentence end.
    static const QRegularExpression decimal(QStringLiteral("([0-9])\\.([0-9])"));
    return timed.replace(decimal, QStringLiteral("\\1点\\2"));
}

QString toKatakana(const QString& text) {
    QString result = text;
    for (QChar& c : result) {
        // ぁ..ゖ and the iteration marks ゝゞ sit 0x60 below their katakana.
        if ((c >= u'\u3041' && c <= u'\u3096') || c == u'\u309D' || c == u'\u309E')
            c = QChar(c.unicode() + 0x60);
    }
    return result;
}

bool isKanaReading(const QString& text) {
    if (text.trimmed().isEmpty())
        return false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool kana = (u >= 0x3041 && u <= 0x3096) || (u >= 0x309D && u <= 0x309E) ||
                          (u >= 0x30A1 && u <= 0x30FA) || (u >= 0x30FC && u <= 0x30FE);
        const bool mark = u == u'・' || u == u'、' || u == u' ' || u == u'　';
        if (!kana && !mark)
            return false;
    }
    return true;
}

bool isKanji(char32_t c) {
    return c == U'々' || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

} // namespace SpeechText
