/*
 * Brings announcement text into one comparable form and classifies kana and kanji. normalized()
 * applies NFKC, then the variant table, then the clock rewriting, each step working on the result
 * of the one before.
 */
#include "sound/SpeechText.h"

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

} // namespace

QString withCommonKanji(const QString& text) {
    const QHash<char32_t, char32_t>& forms = commonForms();
    QString result;
    result.reserve(text.size());
    // Walks whole code points: 𠮷 and 𣘺 take two QChars each and would never match the table one
    // QChar at a time.
    for (char32_t c : text.toUcs4()) {
        const auto form = forms.constFind(c);
        const char32_t chosen = form == forms.cend() ? c : *form;
        result += QString::fromUcs4(&chosen, 1);
    }
    return result;
}

QString normalized(const QString& text) {
    // NFKC has to come first: it turns full-width "１２：３０" into the ASCII digits and colon that the
    // clock pattern looks for.
    QString result = withCommonKanji(text.normalized(QString::NormalizationForm_KC));
    // A clock time is read as hours and minutes; "12:00" as the hour alone.
    static const QRegularExpression clock(
        QStringLiteral("(?<![0-9:])([0-9]{1,2}):([0-9]{2})(?![0-9:])"));
    // The pattern's guards on both sides leave longer runs such as "12:30:45" untouched, since no
    // part of them may match.
    QString timed;
    qsizetype last = 0;
    for (auto it = clock.globalMatch(result); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        timed += QStringView(result).mid(last, match.capturedStart() - last);
        timed += match.captured(1) + u'時';
        // toInt() drops a leading zero from the minutes, while the hour stays as written: "09:05"
        // becomes "09時5分".
        if (match.captured(2) != u"00")
            timed += QString::number(match.captured(2).toInt()) + u'分';
        last = match.capturedEnd();
    }
    // Adds the text after the last clock time, or the whole text when there was none.
    return timed + result.mid(last);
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
    // Blanks count as marks below, so a text of nothing else would otherwise pass as a reading.
    if (text.trimmed().isEmpty())
        return false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // The katakana range is split around U+30FB, the middle dot, which is accepted as a mark
        // instead.
        const bool kana = (u >= 0x3041 && u <= 0x3096) || (u >= 0x309D && u <= 0x309E) ||
                          (u >= 0x30A1 && u <= 0x30FA) || (u >= 0x30FC && u <= 0x30FE);
        const bool mark = u == u'・' || u == u'、' || u == u' ' || u == u'　';
        if (!kana && !mark)
            return false;
    }
    return true;
}

bool isKanji(char32_t c) {
    // Takes a full code point, because the last range lies beyond what one QChar can hold.
    return c == U'々' || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

} // namespace SpeechText
