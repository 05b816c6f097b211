#include "sound/core/RomajiName.h"

#include "sound/core/SpeechText.h"

#include <QRegularExpression>
#include <vector>

namespace RomajiName {

namespace {

enum class Script { Japanese, Separator, Other };

bool isKatakana(QChar c) {
    return (c >= u'ァ' && c <= u'ヺ') || c == u'ー';
}

Script scriptOf(QChar c) {
    const char32_t code = c.unicode();
    if (isKatakana(c) || (code >= 0x3041 && code <= 0x309F) || c == u'ヶ' || c == u'ヵ' ||
        SpeechText::isKanji(code) || c.isSurrogate())
        return Script::Japanese;
    if (c == u'・' || c == u'、' || c == u'　' || c.isSpace())
        return Script::Separator;
    return Script::Other;
}

struct Run {
    Script script;
    QString text;
};

std::vector<Run> runs(const QString& name) {
    std::vector<Run> result;
    for (QChar c : name) {
        const Script script = scriptOf(c);
        if (result.empty() || result.back().script != script)
            result.push_back({script, {}});
        result.back().text += c;
    }
    return result;
}

// The kana of the reading that the katakana of the written name give:
// a long vowel there is a loanword's and goes unmarked. Each katakana
// word of the name is looked for in the reading in order; one the reading
// does not hold as written marks nothing.
std::vector<bool> loanwordMask(const QString& written, const QString& kana) {
    std::vector<bool> mask(size_t(kana.size()), false);
    static const QRegularExpression katakanaWord(QStringLiteral("[ァ-ヺー]{2,}"));
    qsizetype from = 0;
    for (const QRegularExpressionMatch& word : katakanaWord.globalMatch(written)) {
        const qsizetype at = kana.indexOf(word.captured(), from);
        if (at < 0)
            continue;
        std::fill(mask.begin() + at, mask.begin() + at + word.capturedLength(), true);
        from = at + word.capturedLength();
    }
    return mask;
}

QString spoken(const QString& written, const QString& kana, Romaji::Labial labial) {
    return Romaji::fromKana(kana, labial, loanwordMask(written, kana));
}

// The reading of a stretch, as bare kana: the voice's pauses dropped.
QString readingOf(const QString& text, const Reader& read) {
    QString kana = SpeechText::toKatakana(read(text));
    kana.remove(QRegularExpression(QStringLiteral("[\\s、。・]")));
    return kana;
}

// Endings written apart on signs; longer ones first, so that 駅前 is not
// taken for 前.
struct Ending {
    const char16_t* written;
    std::vector<const char16_t*> kana;
};

const std::vector<Ending>& endings() {
    static const std::vector<Ending> table = {
        {u"駅前", {u"エキマエ"}}, {u"入口", {u"イリグチ", u"イリクチ"}},
        {u"前", {u"マエ"}},       {u"口", {u"グチ", u"クチ"}},
        {u"駅", {u"エキ"}},       {u"通り", {u"ドーリ", u"ドオリ", u"トーリ", u"トオリ"}},
    };
    return table;
}

// 一 to 九百九十九 in digits; 0 for anything else.
int kanjiNumber(const QString& text) {
    static const QString digits = QStringLiteral("〇一二三四五六七八九");
    int total = 0;
    int digit = -1;
    for (QChar c : text) {
        if (const qsizetype value = digits.indexOf(c); value >= 0) {
            digit = int(value);
        } else if (c == u'十' || c == u'百') {
            total += (digit < 0 ? 1 : digit) * (c == u'十' ? 10 : 100);
            digit = -1;
        } else {
            return 0;
        }
    }
    return total + (digit < 0 ? 0 : digit);
}

QString japaneseRun(const QString& run, const Reader& read, Romaji::Labial labial) {
    // 本町三丁目: the block number in digits, as the signs write it.
    static const QRegularExpression chome(QStringLiteral("^(.*?)([〇一二三四五六七八九十]+)丁目$"));
    if (const QRegularExpressionMatch match = chome.match(run); match.hasMatch()) {
        const int number = kanjiNumber(match.captured(2));
        const QString stem = match.captured(1);
        if (number > 0) {
            const QString block = QStringLiteral("%1-chome").arg(number);
            return stem.isEmpty() ? block : japaneseRun(stem, read, labial) + u' ' + block;
        }
    }
    const QString kana = readingOf(run, read);
    if (kana.isEmpty())
        return run; // no reading at all: the name as written beats nothing
    for (const Ending& ending : endings()) {
        const QString written = QString::fromUtf16(ending.written);
        // A one-kanji stem is a place name of its own: 山口 Yamaguchi.
        if (!run.endsWith(written) || run.size() - written.size() < 2)
            continue;
        for (const char16_t* candidate : ending.kana) {
            const QString tail = QString::fromUtf16(candidate);
            if (!kana.endsWith(tail) || kana.size() == tail.size())
                continue;
            const QString stem =
                spoken(run.chopped(written.size()), kana.chopped(tail.size()), labial);
            return Romaji::capitalized(stem) + u'-' + Romaji::fromKana(tail, labial);
        }
    }
    return Romaji::capitalized(spoken(run, kana, labial));
}

} // namespace

QString fromName(const QString& written, const Reader& read, Romaji::Labial labial) {
    const QString name = SpeechText::normalized(written).trimmed();
    QString out;
    Script last = Script::Separator;
    for (const Run& run : runs(name)) {
        switch (run.script) {
        case Script::Separator:
            out += u' ';
            break;
        case Script::Other:
            if (last == Script::Japanese && run.text.front().isLetterOrNumber())
                out += u' ';
            out += run.text;
            break;
        case Script::Japanese: {
            const QString letters = japaneseRun(run.text, read, labial);
            // After a number the word counts it: 3丁目 3-chome, 2番 2-ban.
            if (last == Script::Other && out.back().isDigit())
                out += u'-' + letters.toLower();
            else if (last == Script::Other && out.back().isLetter())
                out += u' ' + letters;
            else
                out += letters;
            break;
        }
        }
        last = run.script;
    }
    return out.simplified();
}

} // namespace RomajiName
