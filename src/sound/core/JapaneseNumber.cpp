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
};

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

} // namespace JapaneseNumber
