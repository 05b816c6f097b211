/*
 * Checks in two tables how Japanese turns into Latin letters. The first gives kana straight to
 * Romaji::fromKana and expects lowercase letters. The second gives whole stop names to
 * RomajiName::fromName, which also has to find word breaks, hyphens and capitals. That function
 * takes its kana readings from a callable, and here fixedReading stands in for the voice, so the
 * expected English rests on a fixed table. Each table row becomes a test of its own through
 * gtest's value parameters.
 */
#include "support/CaseName.h"

#include "sound/core/Romaji.h"
#include "sound/core/RomajiName.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

using Romaji::Labial;

// One row of the kana table: the first four members set up the call and the last is the exact
// result expected.
struct KanaCase {
    const char* name;
    const char* kana;
    // Matters only for ん before b, m or p: シンバシ gives shinbashi with N and shimbashi with M, while
    // ケンコウ stays kenko even with M.
    Labial labial;
    // Decides what a long mark after e or i becomes. Unset, エー gives ei and ニー gives nii, as in
    // eigyosho and niigata; set, the mark adds nothing, as in suteshon and famiriti.
    bool loanword; // the whole kana written in katakana in the name
    const char* letters;
};

class RomajiKanaTest : public ::testing::TestWithParam<KanaCase> {};

TEST_P(RomajiKanaTest, WritesKanaAsTheSignsDo) {
    const KanaCase& c = GetParam();
    const QString kana = QString::fromUtf8(c.kana);
    // One flag for each UTF-16 unit of the kana, or an empty vector when nothing is a loanword.
    // The round brackets matter: braces would make a list of two elements instead of a count and a
    // value.
    const std::vector<bool> loan(c.loanword ? size_t(kana.size()) : 0, true);
    EXPECT_EQ(Romaji::fromKana(kana, c.labial, loan).toStdString(), c.letters);
}

// トーキョー shows the steps: ト gives to, its mark adds nothing, the pair キョ gives kyo as one sound,
// and the last mark goes too, leaving tokyo.
INSTANTIATE_TEST_SUITE_P(
    Readings, RomajiKanaTest,
    ::testing::Values(
        // Long vowels go unmarked; ei and ii stay.
        KanaCase{"LongMarkAfterO", "トーキョー", Labial::N, false, "tokyo"},
        KanaCase{"DoubleO", "オオサカ", Labial::N, false, "osaka"},
        KanaCase{"OU", "チュウオウ", Labial::N, false, "chuo"},
        KanaCase{"UU", "ジュウジ", Labial::N, false, "juji"},
        KanaCase{"EiFromLongMark", "エーギョーショ", Labial::N, false, "eigyosho"},
        KanaCase{"EiWritten", "ケイバジョウ", Labial::N, false, "keibajo"},
        KanaCase{"IiFromLongMark", "ニーガタ", Labial::N, false, "niigata"},
        KanaCase{"LoanwordLongE", "ステーション", Labial::N, true, "suteshon"},
        KanaCase{"LoanwordLongA", "センター", Labial::N, true, "senta"},
        KanaCase{"LoanwordSmallVowels", "ファミリーティー", Labial::N, true, "famiriti"},
        // ん before b, m, p as the operator chooses; n' before vowels and y.
        KanaCase{"NBeforeBAsN", "シンバシ", Labial::N, false, "shinbashi"},
        KanaCase{"NBeforeBAsM", "シンバシ", Labial::M, false, "shimbashi"},
        KanaCase{"NBeforeMAsM", "ホンマチ", Labial::M, false, "hommachi"},
        KanaCase{"NBeforePAsM", "サンペイ", Labial::M, false, "sampei"},
        KanaCase{"NBeforeKStaysN", "ケンコウ", Labial::M, false, "kenko"},
        KanaCase{"NBeforeVowel", "ケンイチ", Labial::N, false, "ken'ichi"},
        KanaCase{"NBeforeY", "ホンヤ", Labial::N, false, "hon'ya"},
        KanaCase{"NAtEnd", "シンジュクエキマエ", Labial::N, false, "shinjukuekimae"},
        // A small tsu doubles the next consonant, before ch as t.
        KanaCase{"SmallTsu", "サッポロ", Labial::N, false, "sapporo"},
        KanaCase{"SmallTsuBeforeCh", "ハッチョウボリ", Labial::N, false, "hatchobori"},
        KanaCase{"SmallTsuAtEnd", "アッ", Labial::N, false, "a"},
        // Digraphs and the kana that share a sound.
        KanaCase{"Digraphs", "キョウシャチュウ", Labial::N, false, "kyoshachu"},
        KanaCase{"JiAndZu", "ハナヂツヅキ", Labial::N, false, "hanajitsuzuki"},
        KanaCase{"ParticleWo", "ヲ", Labial::N, false, "o"},
        KanaCase{"ParticleGaOfKe", "サクラヶオカ", Labial::N, false, "sakuragaoka"},
        KanaCase{"Hiragana", "しぶや", Labial::N, false, "shibuya"},
        KanaCase{"OtherCharactersKept", "ニ3バン", Labial::N, false, "ni3ban"}),
    CaseName());

// The reading the voice would give each piece of the test names.
QString fixedReading(const QString& text) {
    // Built once, on the first call. Keys match only as a whole: 本町 and 丁目 are here but 本町三丁目 is
    // not, so a name with a number needs its parts looked up separately.
    static const QHash<QString, QString> readings = {
        {QStringLiteral("市役所前"), QStringLiteral("シヤクショマエ")},
        {QStringLiteral("雑色駅前"), QStringLiteral("ゾーシキエキマエ")},
        {QStringLiteral("八重洲口"), QStringLiteral("ヤエスグチ")},
        {QStringLiteral("山口"), QStringLiteral("ヤマグチ")},
        {QStringLiteral("市立中央図書館入口"),
         QStringLiteral("シリツチューオートショカンイリグチ")},
        {QStringLiteral("本町"), QStringLiteral("ホンマチ")},
        {QStringLiteral("丁目"), QStringLiteral("チョーメ")},
        {QStringLiteral("駅前"), QStringLiteral("エキマエ")},
        {QStringLiteral("営業所"), QStringLiteral("エーギョーショ")},
        {QStringLiteral("中央センター"), QStringLiteral("チューオーセンター")},
        {QStringLiteral("桜ヶ丘団地"), QStringLiteral("サクラガオカダンチ")},
        {QStringLiteral("新橋"), QStringLiteral("シンバシ")},
        {QStringLiteral("第"), QStringLiteral("ダイ")},
        {QStringLiteral("ターミナル"), QStringLiteral("ターミナル")},
        {QStringLiteral("県立病院前"), QStringLiteral("ケンリツビョーインマエ")},
        {QStringLiteral("東"), QStringLiteral("ヒガシ")},
        {QStringLiteral("西"), QStringLiteral("ニシ")},
        {QStringLiteral("前"), QStringLiteral("マエ")},
        {QStringLiteral("中央通り"), QStringLiteral("チューオードーリ")},
    };
    // A text without an entry gives an empty string and adds nothing to the table. The row with 未知
    // relies on this: a name without a reading must come out as written.
    return readings.value(text);
}

// One stop name as written in Japanese, with the English expected for it, where spaces, hyphens
// and capitals count too.
struct NameCase {
    const char* name;
    const char* written;
    Labial labial;
    const char* english;
};

class RomajiNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(RomajiNameTest, WritesTheStopNameAsTheSignsDo) {
    const NameCase& c = GetParam();
    EXPECT_EQ(
        RomajiName::fromName(QString::fromUtf8(c.written), fixedReading, c.labial).toStdString(),
        c.english);
}

// The same ending can go two ways: 八重洲口 has three kanji before 口 and gives Yaesu-guchi, while 山口
// has one and stays whole as Yamaguchi. In 本町１２丁目 the full-width digits become 12 and チョーメ follows
// with a hyphen, giving Honmachi 12-chome.
INSTANTIATE_TEST_SUITE_P(
    Names, RomajiNameTest,
    ::testing::Values(
        NameCase{"MaeJoined", "市役所前", Labial::N, "Shiyakusho-mae"},
        NameCase{"EkimaeJoinedWhole", "雑色駅前", Labial::N, "Zoshiki-ekimae"},
        NameCase{"VoicedGuchi", "八重洲口", Labial::N, "Yaesu-guchi"},
        NameCase{"OneKanjiStemIsAPlaceName", "山口", Labial::N, "Yamaguchi"},
        NameCase{"Iriguchi", "市立中央図書館入口", Labial::N, "Shiritsuchuotoshokan-iriguchi"},
        NameCase{"KanjiBlockNumber", "本町三丁目", Labial::N, "Honmachi 3-chome"},
        NameCase{"KanjiBlockNumberWithM", "本町三丁目", Labial::M, "Hommachi 3-chome"},
        NameCase{"DigitsKept", "本町3丁目", Labial::N, "Honmachi 3-chome"},
        NameCase{"FullWidthDigitsKept", "本町１２丁目", Labial::N, "Honmachi 12-chome"},
        NameCase{"LatinLettersKept", "JR駅前", Labial::N, "JR Ekimae"},
        NameCase{"LatinAfterJapanese", "第2ターミナル", Labial::N, "Dai 2-taminaru"},
        NameCase{"DoriJoined", "中央通り", Labial::N, "Chuo-dori"},
        NameCase{"EiOfKanji", "営業所", Labial::N, "Eigyosho"},
        NameCase{"LoanwordAfterKanji", "中央センター", Labial::N, "Chuosenta"},
        NameCase{"ParticleGa", "桜ヶ丘団地", Labial::N, "Sakuragaokadanchi"},
        NameCase{"LabialM", "新橋", Labial::M, "Shimbashi"},
        NameCase{"MiddleDotSeparates", "東・西", Labial::N, "Higashi Nishi"},
        NameCase{"EndingAloneIsAWord", "前", Labial::N, "Mae"},
        NameCase{"LatinNameKept", "Tokyo Big Sight", Labial::N, "Tokyo Big Sight"},
        NameCase{"UnreadKeptAsWritten", "未知", Labial::N, "未知"}),
    CaseName());

} // namespace
