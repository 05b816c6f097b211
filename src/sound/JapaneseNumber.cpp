/*
 * Turns a digit string into katakana by cutting it into groups of four digits, as Japanese counts.
 * Each group is read by belowTenThousand() and followed by its unit. For "120000" the upper group
 * 12 gives ジューニ and マン, and the empty lower group adds nothing: ジューニマン.
 */
#include "sound/JapaneseNumber.h"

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
    // A single ten is read without its digit: 15 is ジューゴ, 25 is ニジューゴ.
    if (tens > 1)
        text += QString::fromUtf16(digitNames[tens]);
    if (tens > 0)
        text += u"ジュー";
    if (value % 10 > 0)
        text += QString::fromUtf16(digitNames[value % 10]);
    return text;
}

// Each character indexes the table directly, so anything but 0 to 9 would reach outside it.
QString digitByDigit(const QString& digits) {
    QString text;
    for (QChar digit : digits)
        text += QString::fromUtf16(digitNames[digit.unicode() - u'0']);
    return text;
}

} // namespace

QString reading(const QString& digits) {
    if (digits.isEmpty())
        return {};
    // Sixteen digits fill exactly four groups, the most the units cover. A lone "0" is no leading
    // zero and goes on.
    if (digits.size() > 16 || (digits.size() > 1 && digits.front() == u'0'))
        return digitByDigit(digits);
    qulonglong value = digits.toULongLong();
    // Every group of zero is skipped below, which would leave the text empty.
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

} // namespace JapaneseNumber
