#include "sound/core/JapaneseNumber.h"

#include <initializer_list>

namespace JapaneseNumber {

namespace {

const char16_t* const digitNames[] = {u"ゼロ", u"イチ", u"ニ",   u"サン", u"ヨン",
                                      u"ゴ",   u"ロク", u"ナナ", u"ハチ", u"キュー"};

// The sound changes of 百 and 千 after some digits (三百 サンビャク,
// 六百 ロッピャク, 八千 ハッセン); 1 drops the digit (百 ヒャク).
const char16_t* const hundreds[] = {u"",           u"ヒャク",      u"ニヒャク",   u"サンビャク",
                                    u"ヨンヒャク", u"ゴヒャク",    u"ロッピャク", u"ナナヒャク",
                                    u"ハッピャク", u"キューヒャク"};
const char16_t* const thousands[] = {u"",         u"セン",      u"ニセン",   u"サンゼン",
                                     u"ヨンセン", u"ゴセン",    u"ロクセン", u"ナナセン",
                                     u"ハッセン", u"キューセン"};

// 0..9999.
QString belowTenThousand(int value) {
    QString text = QString::fromUtf16(thousands[value / 1000]);
    text += QString::fromUtf16(hundreds[value / 100 % 10]);
    const int tens = value / 10 % 10;
    if (tens > 1)
        text += QString::fromUtf16(digitNames[tens]);
    if (tens > 0)
        text += u"ジュー";
    if (value % 10 > 0)
        text += QString::fromUtf16(digitNames[value % 10]);
    return text;
}

QString digitByDigit(const QString& digits) {
    QString text;
    for (QChar digit : digits)
        text += QString::fromUtf16(digitNames[digit.unicode() - u'0']);
    return text;
}

// How a counter joins the end of a number: when the number's reading
// ends in `ending`, that ending becomes `joined` and the counter
// `counterForm`.
struct Junction {
    const char16_t* ending;
    const char16_t* joined;
    const char16_t* counterForm;
};

struct Counter {
    const char16_t* written;
    const char16_t* plain; // the counter's reading after any other ending
    std::initializer_list<Junction> junctions;
};

// The counters of timetables, fares, addresses and platforms.
const Counter counters[] = {
    {u"分",
     u"フン",
     {{u"イチ", u"イッ", u"プン"},
      {u"サン", u"サン", u"プン"},
      {u"ヨン", u"ヨン", u"プン"},
      {u"ロク", u"ロッ", u"プン"},
      {u"ハチ", u"ハッ", u"プン"},
      {u"ジュー", u"ジュッ", u"プン"},
      {u"ヒャク", u"ヒャッ", u"プン"}}},
    {u"時", u"ジ", {{u"ヨン", u"ヨ", u"ジ"}, {u"ナナ", u"シチ", u"ジ"}, {u"キュー", u"ク", u"ジ"}}},
    {u"円", u"エン", {{u"ヨン", u"ヨ", u"エン"}}},
    {u"丁目",
     u"チョーメ",
     {{u"イチ", u"イッ", u"チョーメ"},
      {u"ハチ", u"ハッ", u"チョーメ"},
      {u"ジュー", u"ジュッ", u"チョーメ"}}},
    {u"本",
     u"ホン",
     {{u"イチ", u"イッ", u"ポン"},
      {u"サン", u"サン", u"ボン"},
      {u"ロク", u"ロッ", u"ポン"},
      {u"ハチ", u"ハッ", u"ポン"},
      {u"ジュー", u"ジュッ", u"ポン"},
      {u"ヒャク", u"ヒャッ", u"ポン"}}},
    {u"回",
     u"カイ",
     {{u"イチ", u"イッ", u"カイ"},
      {u"ロク", u"ロッ", u"カイ"},
      {u"ハチ", u"ハッ", u"カイ"},
      {u"ジュー", u"ジュッ", u"カイ"},
      {u"ヒャク", u"ヒャッ", u"カイ"}}},
    {u"階",
     u"カイ",
     {{u"イチ", u"イッ", u"カイ"},
      {u"サン", u"サン", u"ガイ"},
      {u"ロク", u"ロッ", u"カイ"},
      {u"ハチ", u"ハッ", u"カイ"},
      {u"ジュー", u"ジュッ", u"カイ"}}},
    {u"人", u"ニン", {{u"ヨン", u"ヨ", u"ニン"}}},
    // 10% is ジュッパーセント on a bus, as in 10分.
    {u"%", u"パーセント", {{u"ジュー", u"ジュッ", u"パーセント"}}},
};

// Words that count after a number without changing its sound; with the
// counters above, they tell where a number goes on as a quantity (十三時,
// 二十三番), which a name that ends in a numeral must not be cut from.
const char16_t* const plainCounters[] = {
    u"分間", u"時間", u"番線", u"番地", u"番目", u"番", u"号車", u"号線", u"号",  u"系統",
    u"条",   u"日",   u"年",   u"月",   u"歳",   u"才", u"台",   u"枚",   u"個",  u"両",
    u"便",   u"秒",   u"度",   u"倍",   u"割",   u"丁", u"区",   u"km",   u"キロ"};

const char16_t kanjiDigitChars[] = u"〇一二三四五六七八九";

int kanjiDigitValue(QChar c) {
    if (c == u'零')
        return 0;
    for (int digit = 0; digit < 10; ++digit) {
        if (c == QChar(kanjiDigitChars[digit]))
            return digit;
    }
    return -1;
}

// 十 百 千: the units within a group of four digits.
int smallUnit(QChar c) {
    return c == u'十' ? 10 : c == u'百' ? 100 : c == u'千' ? 1000 : 0;
}

// 万 億 兆: the groups of four digits.
qulonglong largeUnit(QChar c) {
    return c == u'万' ? 10000ULL : c == u'億' ? 100000000ULL : c == u'兆' ? 1000000000000ULL : 0;
}

// A number written digit by digit (二〇二五), as its digits.
QString positionalDigits(QStringView kanji) {
    QString digits;
    for (QChar c : kanji) {
        const int digit = kanjiDigitValue(c);
        if (digit < 0)
            return {};
        digits += QChar(u'0' + digit);
    }
    return digits;
}

} // namespace

QString reading(const QString& digits) {
    if (digits.isEmpty())
        return {};
    if (digits.size() > 16 || (digits.size() > 1 && digits.front() == u'0'))
        return digitByDigit(digits);
    qulonglong value = digits.toULongLong();
    if (value == 0)
        return QString::fromUtf16(digitNames[0]);
    static const char16_t* const units[] = {u"", u"マン", u"オク", u"チョー"};
    QString text;
    for (int unit = 3; unit >= 0; --unit) {
        qulonglong scale = 1;
        for (int i = 0; i < unit; ++i)
            scale *= 10000;
        const int group = int(value / scale % 10000);
        if (group == 0)
            continue;
        // 一兆 is イッチョー.
        if (unit == 3 && group == 1)
            text += u"イッ";
        else
            text += belowTenThousand(group);
        text += QString::fromUtf16(units[unit]);
    }
    return text;
}

QString withCounter(const QString& digits, const QString& counter) {
    if (digits.isEmpty())
        return {};
    // 一分間 イップンカン: the minutes' sound changes, then 間.
    if (counter == u"分間") {
        const QString minutes = withCounter(digits, QStringLiteral("分"));
        return minutes.isEmpty() ? minutes : minutes + QStringLiteral("カン");
    }
    // One and two people have words of their own.
    if (counter == u"人" && (digits == u"1" || digits == u"2"))
        return QString::fromUtf16(digits == u"1" ? u"ヒトリ" : u"フタリ");
    for (const Counter& rule : counters) {
        if (counter != QStringView(rule.written))
            continue;
        const QString number = reading(digits);
        for (const Junction& junction : rule.junctions) {
            const QStringView ending(junction.ending);
            if (number.endsWith(ending))
                return number.chopped(ending.size()) + QString::fromUtf16(junction.joined) +
                       QString::fromUtf16(junction.counterForm);
        }
        return number + QString::fromUtf16(rule.plain);
    }
    return {};
}

QString kanjiDigits(QStringView kanji) {
    if (kanji.isEmpty())
        return {};
    bool withUnits = false;
    for (QChar c : kanji)
        withUnits = withUnits || smallUnit(c) || largeUnit(c);
    if (!withUnits)
        return positionalDigits(kanji);
    // 三千五百万二十: each unit takes the digit before it (none: one), a
    // group ends at 万, 億 or 兆; units out of order are no number.
    qulonglong total = 0;
    qulonglong group = 0;
    int digit = -1;
    int lastSmall = 10000;
    qulonglong lastLarge = ~0ULL;
    for (QChar c : kanji) {
        if (const int value = kanjiDigitValue(c); value >= 0) {
            if (digit >= 0)
                return {};
            digit = value;
        } else if (const int unit = smallUnit(c); unit) {
            if (unit >= lastSmall)
                return {};
            group += qulonglong(digit < 0 ? 1 : digit) * qulonglong(unit);
            digit = -1;
            lastSmall = unit;
        } else if (const qulonglong large = largeUnit(c); large) {
            group += qulonglong(qMax(digit, 0));
            if (group == 0 || large >= lastLarge)
                return {};
            total += group * large;
            group = 0;
            digit = -1;
            lastSmall = 10000;
            lastLarge = large;
        } else {
            return {};
        }
    }
    return QString::number(total + group + qulonglong(qMax(digit, 0)));
}

bool isKanjiNumeral(QChar c) {
    return kanjiDigitValue(c) >= 0 || smallUnit(c) || largeUnit(c);
}

bool isNumeral(QChar c) {
    return (c >= u'0' && c <= u'9') || isKanjiNumeral(c);
}

qsizetype counterLength(QStringView text, qsizetype position) {
    const QStringView rest = text.mid(position);
    qsizetype longest = 0;
    for (const Counter& rule : counters) {
        if (rest.startsWith(QStringView(rule.written)))
            longest = qMax(longest, QStringView(rule.written).size());
    }
    for (const char16_t* counter : plainCounters) {
        if (rest.startsWith(QStringView(counter)))
            longest = qMax(longest, QStringView(counter).size());
    }
    return longest;
}

} // namespace JapaneseNumber
