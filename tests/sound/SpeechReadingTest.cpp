/*
 * Checks the text side of speech: how written Japanese becomes the kana a voice is given, without
 * playing a sound. The tests build up from bare numbers, through numbers with counters and kanji
 * numerals, to whole texts read by KanaReader and its mixed form, and finally to the phonemes
 * espeak-ng makes of the kana. Most of the cases are table rows, compared as UTF-8 strings so that
 * a failure prints readable text. The tables share static readers, so a row must not change a
 * reader's dictionaries; tests that do so build their own. Parsing of os-release text and the
 * settings file are covered at the end.
 */
#include "platform/core/OsInfo.h"
#include "sound/core/BroadcastFile.h"
#include "sound/core/EspeakVoice.h"
#include "sound/core/JapaneseNumber.h"
#include "sound/core/KanaReader.h"
#include "sound/core/SpeechSettings.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The name labels the row in the test's name, so googletest needs it unique within its table and
// made of letters, digits or underscores.
struct NumberCase {
    const char* name;
    const char* digits;
    const char* reading;
};

class JapaneseNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(JapaneseNumberTest, ReadsLikeAnAnnouncer) {
    EXPECT_EQ(JapaneseNumber::reading(GetParam().digits).toStdString(), GetParam().reading);
}

// Numbers are read in groups of four digits: 12345 is 1 and 2345, so イチマン and then ニセンサンビャクヨンジューゴ.
// Groups of zeros are silent, which makes 200000001 ニオクイチ. The rows with 300, 600, 800, 3000 and
// 8000 hold the sound changes, as in サンビャク and ロッピャク. A leading zero marks a code and not an
// amount, so 0120 is read digit by digit.
INSTANTIATE_TEST_SUITE_P(
    Numbers, JapaneseNumberTest,
    ::testing::Values(NumberCase{"Zero", "0", "ゼロ"}, NumberCase{"Ten", "10", "ジュー"},
                      NumberCase{"Fare", "230", "ニヒャクサンジュー"},
                      NumberCase{"SoundChanges", "368", "サンビャクロクジューハチ"},
                      NumberCase{"Roppyaku", "600", "ロッピャク"},
                      NumberCase{"Happyaku", "800", "ハッピャク"},
                      NumberCase{"Sanzen", "3000", "サンゼン"},
                      NumberCase{"Hassen", "8000", "ハッセン"},
                      NumberCase{"TenThousand", "10000", "イチマン"},
                      NumberCase{"Mixed", "12345", "イチマンニセンサンビャクヨンジューゴ"},
                      NumberCase{"Million", "1000000", "ヒャクマン"},
                      NumberCase{"Oku", "200000001", "ニオクイチ"},
                      NumberCase{"Cho", "1000000000000", "イッチョー"},
                      NumberCase{"LeadingZeroDigitByDigit", "0120", "ゼロイチニゼロ"}),
    CaseName());

TEST(JapaneseNumberCounters, JoinNumbersWithTheirCounters) {
    const auto joined = [](const char* digits, const char* counter) {
        return JapaneseNumber::withCounter(QString::fromUtf8(digits), QString::fromUtf8(counter))
            .toStdString();
    };
    EXPECT_EQ(joined("1", "分"), "イップン");
    EXPECT_EQ(joined("2", "分"), "ニフン");
    // The end of the number decides the sound change: 30 ends in ジュー and gives ジュップン, while 45 in
    // the next line ends in ゴ and leaves フン as it is.
    EXPECT_EQ(joined("30", "分"), "サンジュップン");
    EXPECT_EQ(joined("45", "分"), "ヨンジューゴフン");
    // Four is ヨ before 時 and 円, and nine is ク before 時, also at the end of larger numbers such as
    // 19 and 14.
    EXPECT_EQ(joined("4", "時"), "ヨジ");
    EXPECT_EQ(joined("19", "時"), "ジュークジ");
    EXPECT_EQ(joined("14", "円"), "ジューヨエン");
    EXPECT_EQ(joined("8", "丁目"), "ハッチョーメ");
    EXPECT_EQ(joined("3", "本"), "サンボン");
    EXPECT_EQ(joined("1", "人"), "ヒトリ");
    // An empty result means that there is no joined form, so the number and its counter can be
    // read separately.
    EXPECT_EQ(joined("3", "番"), "") << "番 changes nothing";
    EXPECT_EQ(joined("10", "%"), "ジュッパーセント");
    // The longer counter keeps the sound change of 分 inside it.
    EXPECT_EQ(joined("1", "分間"), "イップンカン");
}

TEST(JapaneseNumberKanji, NumbersWrittenInKanjiAsDigits) {
    const auto digits = [](const char* kanji) {
        return JapaneseNumber::kanjiDigits(QString::fromUtf8(kanji)).toStdString();
    };
    EXPECT_EQ(digits("三"), "3");
    EXPECT_EQ(digits("十"), "10");
    EXPECT_EQ(digits("二十三"), "23");
    EXPECT_EQ(digits("百十三"), "113");
    // A unit with no digit before it counts once: 1000 + 100 + 10 + 1.
    EXPECT_EQ(digits("千百十一"), "1111");
    EXPECT_EQ(digits("三千五百"), "3500");
    EXPECT_EQ(digits("一万"), "10000");
    // 万 and 億 multiply the whole group before them: 3 × 100000000 + 2000 × 10000.
    EXPECT_EQ(digits("三億二千万"), "320000000");
    EXPECT_EQ(digits("二〇二五"), "2025") << "digit by digit, as written";
    // Each of these breaks a rule of kanji numerals: nothing written, a unit repeated or out of
    // order, 万 with no number before it, two digits in front of one unit, or a character that is
    // no numeral. An empty string is the sign for all of them.
    for (const char* notANumber : {"", "十十", "百十百", "万", "一二十", "万億", "三田"})
        EXPECT_EQ(digits(notANumber), "") << notANumber;
}

// The text the voice is given: announcement phrases as a bus says them,
// particles, numbers with their counters, times, platforms, variant and
// unknown kanji, and Latin letters read the Japanese way.
struct ReadingCase {
    const char* name;
    const char* text;
    const char* reading;
    // Empty by default, so a row that says nothing about it still demands that no character was
    // left out.
    const char* unread = "";
};

// One row of a reading table: the kana, and what was left unread.
void expectReads(KanaReader& reader, const ReadingCase& row) {
    // A fatal assertion in a helper leaves only the helper, not the test; the tests that call this
    // do nothing afterwards.
    ASSERT_TRUE(reader.isValid()) << "MeCab with naist-jdic must load";
    QStringList unread;
    EXPECT_EQ(reader.reading(QString::fromUtf8(row.text), &unread).toStdString(), row.reading)
        << row.text;
    // Unread characters are reported one by one, so the two Cyrillic letters of "Жд駅" appear as "Ж
    // д".
    EXPECT_EQ(unread.join(u' ').toStdString(), row.unread);
}

class KanaReaderTest : public ::testing::TestWithParam<ReadingCase> {
protected:
    static KanaReader& reader() {
        // Built at the first row and kept for the rest, so the rows also show that one reading
        // leaves nothing behind for the next.
        static KanaReader instance;
        return instance;
    }
};

TEST_P(KanaReaderTest, ReadsAnnouncementsAsTheBusSaysThem) {
    expectReads(reader(), GetParam());
}

// MeCab's dictionary is closed between announcements and opened again by
// the next reading, which must read as a reader that never closed it.
TEST_P(KanaReaderTest, ReadsTheSameAfterTheDictionaryWasGivenBack) {
    // A reader of its own, because closing the dictionary of the shared one would affect the other
    // rows.
    KanaReader reader;
    ASSERT_TRUE(reader.isValid());
    const QString text = QString::fromUtf8(GetParam().text);
    const QString first = reader.reading(text);
    reader.releaseDictionary();
    reader.releaseDictionary(); // twice is harmless
    QStringList unread;
    // This call finds the dictionary closed and has to open it again; the one after it reads with
    // the dictionary already open. Both must agree with the table and with the reading made before
    // closing.
    EXPECT_EQ(reader.reading(text, &unread).toStdString(), GetParam().reading);
    EXPECT_EQ(reader.reading(text).toStdString(), first.toStdString());
    EXPECT_EQ(unread.join(u' ').toStdString(), GetParam().unread);
}

// Kana are written as spoken: the particles は and へ become ワ and エ, を stays ヲ, and long vowels are
// drawn with ー. 行き is ユキ after a destination but イキ in the verb 行きます. A clock time is read as
// hours and minutes, so 12:30 becomes ジューニジ and サンジュップン, while the zero minutes of 9:00 are
// dropped. Unknown Latin words are spelt letter by letter. Characters with no Japanese reading are
// left out of the kana and listed as unread.
INSTANTIATE_TEST_SUITE_P(
    Texts, KanaReaderTest,
    ::testing::Values(
        ReadingCase{"Announcement", "次は、東京駅です。運賃は230円です。",
                    "ツギワ、トーキョーエキデス。ウンチンワニヒャクサンジューエンデス。"},
        ReadingCase{"GettingOff", "次は、市役所前です。お降りの方は、ボタンでお知らせください。",
                    "ツギワ、シヤクショマエデス。オオリノカタワ、ボタンデオシラセクダサイ。"},
        ReadingCase{"Visitors", "病院へお越しの方は、こちらでお降りください。",
                    "ビョーインエオコシノカタワ、コチラデオオリクダサイ。"},
        ReadingCase{"PriorityPassengers", "体の不自由な方に席をお譲りください。",
                    "カラダノフジユーナカタニセキヲオユズリクダサイ。"},
        ReadingCase{"Destination", "このバスは、営業所行きです。",
                    "コノバスワ、エイギョーショユキデス。"},
        ReadingCase{"GoingIsStillIku", "駅まで行きます。", "エキマデイキマス。"},
        ReadingCase{"LostProperty", "お忘れ物のないよう、ご注意ください。",
                    "オワスレモノノナイヨー、ゴチューイクダサイ。"},
        ReadingCase{"Tickets", "整理券をお取りください。両替できます。",
                    "セイリケンヲオトリクダサイ。リョーガエデキマス。"},
        ReadingCase{"Entrance", "図書館入口", "トショカンイリグチ"},
        ReadingCase{"FullWidthDigits", "１２０円", "ヒャクニジューエン"},
        ReadingCase{"FourYen", "4円", "ヨエン"},
        ReadingCase{"Time", "12時30分発", "ジューニジサンジュップンハツ"},
        ReadingCase{"ClockTime", "12:30発です", "ジューニジサンジュップンハツデス"},
        ReadingCase{"ClockHour", "9:00発", "クジハツ"},
        ReadingCase{"Platform", "３番のりば", "サンバンノリバ"},
        ReadingCase{"Address", "1丁目", "イッチョーメ"},
        ReadingCase{"AsciiComma", "駅前, 終点", "エキマエ, シューテン"},
        ReadingCase{"BlankKept", "駅前 市役所", "エキマエ シヤクショ"},
        ReadingCase{"PhraseAfterBlank", "終点,　営業所行き", "シューテン, エイギョーショユキ"},
        ReadingCase{"KnownLatin", "JR駅", "ジェイアールエキ"},
        ReadingCase{"FullWidthLatin", "ＪＲ線", "ジェイアールセン"},
        ReadingCase{"UnknownLatinSpelt", "Qwxzq駅", "キューダブリューエックスゼットキューエキ"},
        ReadingCase{"VariantTaka", "髙島屋前", "タカシマヤマエ"},
        ReadingCase{"VariantSaki", "宮﨑駅", "ミヤザキエキ"},
        ReadingCase{"VariantWatanabe", "渡邉", "ワタナベ"},
        ReadingCase{"KanjiFromKanjidic", "次は、窺です。", "ツギワ、ウカガデス。"},
        ReadingCase{"TimeRange", "9時〜17時", "クジカラジューシチジ"},
        ReadingCase{"MiddleDotIsAPause", "JR・バス", "ジェイアール バス"},
        ReadingCase{"Percent", "50%引き", "ゴジュッパーセントビキ"},
        ReadingCase{"TenPercent", "10％", "ジュッパーセント"},
        ReadingCase{"HundredPercent", "100%", "ヒャクパーセント"},
        ReadingCase{"Decimal", "3.5倍", "サンテンゴバイ"},
        ReadingCase{"AccentedLetter", "Café前", "シーエーエフイーマエ"},
        ReadingCase{"OtherScriptLeftOut", "Жд駅", "エキ", "Ж д"},
        ReadingCase{"LoneRepetitionMarkLeftOut", "0々", "ゼロ", "々"},
        ReadingCase{"KanjiWithoutReadingLeftOut", "次は、穝です。", "ツギワ、デス。", "穝"}),
    CaseName());

// Numbers, counters and names as an announcer says them, with an operator's
// entries that begin or end with a numeral (十三 the Osaka stop, 10％):
// those must read only where the number begins and ends there. The rows
// named "AsBefore" were read right before these rules came (names with
// numerals, 十分 "enough", lists of numbers) and must stay so.
KanaReader& taughtReader() {
    static KanaReader instance;
    // The initializer of a static runs once, so the entries are set at the first call and later
    // calls only return the reader. The value itself carries no meaning.
    static const bool taught = [] {
        ReadingDictionary entries;
        entries.add(QStringLiteral("十三"), QStringLiteral("じゅうそう"));
        entries.add(QStringLiteral("10％"), QStringLiteral("じっぱーせんと"));
        entries.add(QStringLiteral("三田"), QStringLiteral("さんだ"));
        // Overlaps the entry before it on purpose: it may win only where the number ends after the
        // 1. In 三田12番 the shorter entry has to be taken, so that 12 stays whole.
        entries.add(QStringLiteral("三田1"), QStringLiteral("さんだいち"));
        instance.setOperatorDictionary(entries);
        return true;
    }();
    Q_UNUSED(taught);
    return instance;
}

class SpokenNumbersTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(SpokenNumbersTest, ReadsAsAnAnnouncerSaysIt) {
    expectReads(taughtReader(), GetParam());
}

// A comma joins digits only if every group after it has exactly three: 1,000 is one number, but
// 1,000,5 is read as three because its last group is short. An operator's entry that touches a
// numeral applies only if it covers the whole number: 十三 is ジュウソウ in 十三駅前, but in 二十三番 it is part
// of 23, and in 十三時 the counter claims it. In the same way 110％ does not use the entry for 10％. 口
// is voiced to グチ after a name, but not in 人口 or 大きな口.
INSTANTIATE_TEST_SUITE_P(
    Texts, SpokenNumbersTest,
    ::testing::Values(
        // Thousands separators: a comma between groups of exactly three.
        ReadingCase{"Thousand", "運賃は1,000円です。", "ウンチンワセンエンデス。"},
        ReadingCase{"TwoThousandFiveHundred", "2,500円", "ニセンゴヒャクエン"},
        ReadingCase{"TenThousandNote", "10,000円札", "イチマンエンサツ"},
        ReadingCase{"Millions", "1,234,567円",
                    "ヒャクニジューサンマンヨンセンゴヒャクロクジューナナエン"},
        ReadingCase{"FullWidthSeparator", "１，０００円", "センエン"},
        ReadingCase{"ListAsBefore", "1,2,3番のりば", "イチ,ニ,サンバンノリバ"},
        ReadingCase{"ShortGroupAsBefore", "1,2番", "イチ,ニバン"},
        ReadingCase{"LongGroupAsBefore", "1,0000", "イチ,ゼロゼロゼロゼロ"},
        ReadingCase{"GroupsOfThreeThenMoreAsBefore", "1,000,5", "イチ,ゼロゼロゼロ,ゴ"},
        // Kanji numerals before counters, with the sound changes of digits.
        ReadingCase{"KanjiFirstBlock", "本町一丁目", "ホンマチイッチョーメ"},
        ReadingCase{"KanjiEighthBlock", "八丁目", "ハッチョーメ"},
        ReadingCase{"KanjiTenthBlock", "十丁目", "ジュッチョーメ"},
        ReadingCase{"KanjiTwentyThirdBlock", "二十三丁目", "ニジューサンチョーメ"},
        ReadingCase{"KanjiSixMinutes", "六分", "ロップン"},
        ReadingCase{"KanjiMinutesWithin", "約十分で到着します", "ヤクジュップンデトーチャクシマス"},
        ReadingCase{"KanjiMinuteSpan", "一分間", "イップンカン"},
        ReadingCase{"KanjiThreeBottles", "三本", "サンボン"},
        ReadingCase{"KanjiFirstPlatformAsBefore", "一番のりば", "イチバンノリバ"},
        ReadingCase{"KanjiFourOClock", "四時", "ヨジ"},
        ReadingCase{"KanjiSevenOClock", "七時", "シチジ"},
        ReadingCase{"KanjiTime", "十三時三十分発", "ジューサンジサンジュップンハツ"},
        ReadingCase{"KanjiOnePerson", "一人", "ヒトリ"},
        ReadingCase{"KanjiThirdFloor", "三階", "サンガイ"},
        ReadingCase{"KanjiNoteAsBefore", "五千円札", "ゴセンエンサツ"},
        ReadingCase{"KanjiTenThousandYenAsBefore", "一万円", "イチマンエン"},
        ReadingCase{"EnoughAsBefore", "足元に十分ご注意ください",
                    "アシモトニジューブンゴチューイクダサイ"},
        ReadingCase{"IchinoseAsBefore", "一ノ瀬", "イチノセ"},
        ReadingCase{"RoppongiAsBefore", "六本木", "ロッポンギ"},
        ReadingCase{"HatchoboriAsBefore", "八丁堀", "ハッチョーボリ"},
        ReadingCase{"YokkaichiAsBefore", "四日市", "ヨッカイチ"},
        ReadingCase{"IchibanchoAsBefore", "一番町", "イチバンチョー"},
        ReadingCase{"YearDigitsAsBefore", "二〇二五年", "ニレイニゴネン"},
        // An entry that begins or ends with a numeral, next to numbers.
        ReadingCase{"EntryAloneAsBefore", "次は、十三です。", "ツギワ、ジュウソウデス。"},
        ReadingCase{"EntryBeforeANameAsBefore", "十三駅前", "ジュウソウエキマエ"},
        ReadingCase{"EntryNotInsideAPlatform", "二十三番のりば", "ニジューサンバンノリバ"},
        ReadingCase{"EntryNotInsideAFare", "百十三円", "ヒャクジューサンエン"},
        ReadingCase{"EntryNotBeforeACounter", "十三時", "ジューサンジ"},
        ReadingCase{"EntryNotBeforeMoreDigits", "十三万", "ジューサンマン"},
        ReadingCase{"PercentEntryAsBefore", "10％引き", "ジッパーセントビキ"},
        ReadingCase{"PercentEntryNotInsideANumber", "110％", "ヒャクジュッパーセント"},
        ReadingCase{"ShorterEntryWhenTheNumberGoesOn", "三田12番", "サンダジューニバン"},
        ReadingCase{"LongerEntryWhereTheNumberEndsAsBefore", "三田1番", "サンダイチバン"},
        // Forms announcers use.
        ReadingCase{"CrossroadsKatakana", "大手町四ツ角", "オーテマチヨツカド"},
        ReadingCase{"CrossroadsHiraganaAsBefore", "東四つ角", "ヒガシヨツカド"},
        // Stop-name patterns: 口 voiced after a name, depots, estates.
        ReadingCase{"YaesuExit", "八重洲口", "ヤエスグチ"},
        ReadingCase{"NameExit", "橋本口", "ハシモトグチ"},
        ReadingCase{"TwoNamesExit", "岐阜羽島口", "ギフハシマグチ"},
        ReadingCase{"EstateExit", "緑ヶ丘団地口", "ミドリガオカダンチグチ"},
        ReadingCase{"EstateEntranceAsBefore", "緑ヶ丘団地入口", "ミドリガオカダンチイリグチ"},
        ReadingCase{"DepotFrontAsBefore", "中央車庫前", "チューオーシャコマエ"},
        ReadingCase{"OfficeAsBefore", "北営業所前", "キタエイギョーショマエ"},
        ReadingCase{"HospitalFrontAsBefore", "市民病院前", "シミンビョーインマエ"},
        ReadingCase{"EastExitAsBefore", "駅東口", "エキヒガシグチ"},
        ReadingCase{"PopulationAsBefore", "人口", "ジンコー"},
        ReadingCase{"MouthAsBefore", "大きな口", "オーキナクチ"}),
    CaseName());

// What an engine with its own accent analysis is given: the parts this
// reader knows better in katakana (entries, numbers joined with their
// counter, a voiced 口), everything else as written in the normal form.
struct MixedCase {
    // Here the expected text is a blend of katakana and the original writing, and unread
    // characters are not checked.
    const char* name;
    const char* text;
    const char* mixed;
};

class MixedReadingTest : public ::testing::TestWithParam<MixedCase> {};

TEST_P(MixedReadingTest, KnownPartsInKanaTheRestAsWritten) {
    // Checked first so that a dictionary that does not load is reported as such and not as a wrong
    // reading.
    ASSERT_TRUE(taughtReader().isValid());
    EXPECT_EQ(taughtReader().mixedReading(QString::fromUtf8(GetParam().text)).toStdString(),
              GetParam().mixed)
        << GetParam().text;
}

// Kana replace only the parts this reader is sure of. 本町一丁目 keeps 本町 for the engine to analyse,
// and 一丁目 becomes イッチョーメ. A number with a counter that changes nothing stays as written, as in 3番.
// A voiced 口 takes its name along, so 八重洲口 turns into ヤエスグチ as a whole. Variant kanji and
// full-width digits are normalised even where no kana are put in.
INSTANTIATE_TEST_SUITE_P(
    Texts, MixedReadingTest,
    ::testing::Values(
        MixedCase{"OperatorEntry", "次は、十三です。", "次は、ジュウソウです。"},
        MixedCase{"EntryNotInsideANumber", "二十三番のりば", "二十三番ノリバ"},
        MixedCase{"ShippedPhraseAndAmount", "運賃は1,000円です。", "ウンチンはセンエンです。"},
        MixedCase{"KanjiNumeralWithCounter", "本町一丁目", "本町イッチョーメ"},
        MixedCase{"ClockTime", "12:30発です", "ジューニジサンジュップン発です"},
        MixedCase{"VoicedExitWithItsName", "次は、八重洲口です。", "次は、ヤエスグチです。"},
        MixedCase{"NameWithNumeralAsWritten", "六本木", "六本木"},
        MixedCase{"PlainCounterAsWritten", "3番のりば", "3番ノリバ"},
        MixedCase{"NumberAloneAsWritten", "コード1234", "コード1234"},
        MixedCase{"LettersAsWritten", "JR・バス", "JR・バス"},
        MixedCase{"NormalForm", "髙島屋前　１０％", "高島屋前 ジッパーセント"},
        MixedCase{"BlankKept", "駅前 市役所", "エキマエ 市役所"}),
    CaseName());

// The voice reads in English whatever it does not take as Japanese
// ("Chinese letter" for a kanji, "Japanese letter" for a lone ー or ・,
// "percent", English letter names): no reading may lead it there.
TEST(KanaReaderForTheVoice, NothingIsReadInEnglish) {
    KanaReader reader;
    EspeakVoice voice;
    ASSERT_TRUE(reader.isValid() && voice.isValid());
    // Proves the check itself: espeak-ng marks a switch to English with "(en)" in its phonemes,
    // and a kanji given to it unread must show that mark. Without this, the searches below could
    // pass because the mark never appears.
    ASSERT_NE(voice.phonemes(QString::fromUtf8("髙")).indexOf(u"(en)"), -1)
        << "the check sees the English reading of a kanji";
    // Chosen for what could slip through to the voice: variant and rare kanji, lone marks and
    // small kana, symbols between letters or digits, other scripts, and Latin words in both
    // widths.
    const char* const texts[] = {"髙島屋前",
                                 "穝",
                                 "JR・バス",
                                 "50%引き",
                                 "Café",
                                 "9時〜17時",
                                 "Жуков",
                                 "ー",
                                 "#3",
                                 "A&B",
                                 "3.5km",
                                 "Qwxzq",
                                 "ヶ谷",
                                 "ぃ",
                                 "info@bus.jp",
                                 "2+3=5",
                                 "ゝ",
                                 "Station",
                                 "＊注意＊",
                                 "行先/経由",
                                 "ICカード",
                                 "ＪＲ線３番のりば",
                                 "12:30発～13:00着"};
    for (const char* text : texts) {
        const QString kana = reader.reading(QString::fromUtf8(text));
        // The failure message shows the text, the kana and the phonemes, so one can see at which
        // step the English came in.
        EXPECT_EQ(voice.phonemes(kana).indexOf(u"(en)"), -1)
            << text << " -> " << kana.toStdString() << " -> " << voice.phonemes(kana).toStdString();
    }
    QFile sample(QStringLiteral(FAREBOARD_SAMPLES_DIR "/12tp.csv"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const BroadcastFile::Result route = BroadcastFile::parse(sample.readAll());
    // The exact count also guards the loop below, which would pass without checking anything if
    // the file gave no items.
    ASSERT_EQ(route.items.size(), 16);
    for (const BroadcastItem& item : route.items) {
        const QString kana = reader.reading(item.AnnounceText);
        EXPECT_EQ(voice.phonemes(kana).indexOf(u"(en)"), -1) << kana.toStdString();
    }
}

// Which reading wins: the operator's entries over the shipped phrases,
// the shipped phrases over MeCab, the longest entry over a shorter one.
TEST(KanaReaderDictionaries, OperatorOverShippedOverMecabLongestFirst) {
    // A fresh reader, because this test replaces the operator's dictionary, which must not reach
    // the readers shared by the tables.
    KanaReader reader;
    ASSERT_TRUE(reader.isValid());
    const auto read = [&reader](const char* text) {
        return reader.reading(QString::fromUtf8(text)).toStdString();
    };
    EXPECT_EQ(read("次は、川端橋です。"), "ツギワ、カワバタキョーデス。") << "MeCab alone";
    EXPECT_EQ(read("お降りの方は"), "オオリノカタワ") << "shipped over MeCab";

    ReadingDictionary entries;
    // The shorter entry is added first, so the longer one must win by its length and not by the
    // order of adding. The two also differ in sound, はた against ばた, which shows which of them was
    // used.
    entries.add(QStringLiteral("川端"), QStringLiteral("かわはた"));
    entries.add(QStringLiteral("川端橋"), QStringLiteral("かわばたばし"));
    // The same words are covered by a shipped phrase, as the check above shows, so this entry
    // tests which of the two comes first.
    entries.add(QStringLiteral("お降りの方"), QStringLiteral("おりるひと"));
    reader.setOperatorDictionary(entries);
    EXPECT_EQ(read("次は、川端橋です。"), "ツギワ、カワバタバシデス。") << "operator over MeCab";
    // Both entries are used in one text: 川端橋 gives カワバタバシ, the particle は gives ワ, and 川端 alone
    // gives カワハタ.
    EXPECT_EQ(read("川端橋は川端"), "カワバタバシワカワハタ")
        << "longest entry first; the particle after an entry stays ワ";
    EXPECT_EQ(read("お降りの方は"), "オリルヒトワ") << "operator over shipped";
    // This text shares only its beginning with the operator's entry, so it still gets the shipped
    // reading.
    EXPECT_EQ(read("お降りください"), "オオリクダサイ") << "other shipped phrases stay";

    // An empty dictionary removes the earlier entries, so the reading falls back to what MeCab
    // gave at the start.
    reader.setOperatorDictionary({});
    EXPECT_EQ(read("次は、川端橋です。"), "ツギワ、カワバタキョーデス。")
        << "a new operator dictionary replaces the old one";
}

TEST(OsInfo, TakesThePrettyNameUnquoted) {
    // The NAME line comes first on purpose: the key must match in full, or "Debian" would be
    // returned.
    EXPECT_EQ(OsInfo::osReleasePrettyName("NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 "
                                          "(bookworm)\"\nID=debian\n"),
              "Debian GNU/Linux 12 (bookworm)");
    // Double quotes inside single quotes are part of the value; only the outer pair is taken off.
    EXPECT_EQ(OsInfo::osReleasePrettyName("PRETTY_NAME='Some \"OS\"'\n"), "Some \"OS\"");
    EXPECT_EQ(OsInfo::osReleasePrettyName("PRETTY_NAME=\"A \\\"B\\\" \\\\ C\"\n"), "A \"B\" \\ C");
    EXPECT_EQ(OsInfo::osReleasePrettyName("PRETTY_NAME=Plain\n"), "Plain");
    EXPECT_TRUE(OsInfo::osReleasePrettyName("NAME=x\n").isEmpty());
    // The name depends on the machine that runs the test, so it is only required not to be empty.
    EXPECT_FALSE(OsInfo::systemName().isEmpty());
}

TEST(SpeechSettingsFile, RoundTripsAndClamps) {
    TempDir dir;
    // The folder "sub" does not exist yet, so save() has to create it as well as the file.
    const QString file = dir.filePath("sub/speech.conf");
    EXPECT_EQ(SpeechSettings::load(file), SpeechSettings{}) << "no file: defaults";
    SpeechSettings wild;
    // Far above the highest rate, with the pitch below zero, while the volume is within its range
    // and must come back unchanged.
    wild.rate = 1000;
    wild.pitch = -5;
    wild.volume = 70;
    ASSERT_TRUE(wild.save(file));
    const SpeechSettings loaded = SpeechSettings::load(file);
    // Values outside the range return as the nearest limit. Only the round trip is checked, so
    // either save() or load() may do the limiting.
    EXPECT_EQ(loaded.rate, SpeechSettings::maxRate);
    EXPECT_EQ(loaded.pitch, 0);
    EXPECT_EQ(loaded.volume, 70);
}

} // namespace
