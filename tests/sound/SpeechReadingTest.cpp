#include "platform/OsInfo.h"
#include "sound/JapaneseNumber.h"
#include "sound/KanaReader.h"
#include "sound/SpeechSettings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

struct NumberCase {
    const char* name;
    const char* digits;
    const char* reading;
};

class JapaneseNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(JapaneseNumberTest, ReadsLikeAnAnnouncer) {
    EXPECT_EQ(JapaneseNumber::reading(GetParam().digits).toStdString(), GetParam().reading);
}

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
    [](const auto& info) { return std::string(info.param.name); });

// The reading MeCab gives the voice: kanji by the dictionary, the particle
// は as ワ, numbers as numbers.
struct ReadingCase {
    const char* name;
    const char* text;
    const char* reading;
};

class KanaReaderTest : public ::testing::TestWithParam<ReadingCase> {
protected:
    static KanaReader& reader() {
        static KanaReader instance;
        return instance;
    }
};

TEST_P(KanaReaderTest, ReadsKanjiParticlesAndNumbers) {
    ASSERT_TRUE(reader().isValid()) << "MeCab with naist-jdic must load";
    EXPECT_EQ(reader().reading(QString::fromUtf8(GetParam().text)).toStdString(),
              GetParam().reading);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, KanaReaderTest,
    ::testing::Values(
        ReadingCase{"Announcement", "次は、東京駅です。運賃は230円です。",
                    "ツギワ、トーキョーエキデス。ウンチンワニヒャクサンジューエンデス。"},
        ReadingCase{"FullWidthDigits", "１２０円", "ヒャクニジューエン"},
        ReadingCase{"AsciiComma", "駅前, 終点", "エキマエ, シューテン"},
        ReadingCase{"BlankKept", "駅前 市役所", "エキマエ シヤクショ"},
        ReadingCase{"KnownLatin", "JR駅", "ジェイアールエキ"},
        ReadingCase{"UnknownWordStays", "Qwxzq駅", "Qwxzqエキ"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OsInfo, TakesThePrettyNameUnquoted) {
    EXPECT_EQ(osReleasePrettyName("NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 "
                                  "(bookworm)\"\nID=debian\n"),
              "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(osReleasePrettyName("PRETTY_NAME='Some \"OS\"'\n"), "Some \"OS\"");
    EXPECT_EQ(osReleasePrettyName("PRETTY_NAME=\"A \\\"B\\\" \\\\ C\"\n"), "A \"B\" \\ C");
    EXPECT_EQ(osReleasePrettyName("PRETTY_NAME=Plain\n"), "Plain");
    EXPECT_TRUE(osReleasePrettyName("NAME=x\n").isEmpty());
    EXPECT_FALSE(GetOsInfo().isEmpty());
}

TEST(SpeechSettingsFile, RoundTripsAndClamps) {
    TempDir dir;
    const QString file = dir.filePath("sub/speech.conf");
    EXPECT_EQ(SpeechSettings::load(file), SpeechSettings{}) << "no file: defaults";
    SpeechSettings wild;
    wild.rate = 1000;
    wild.pitch = -5;
    wild.volume = 70;
    ASSERT_TRUE(wild.save(file));
    const SpeechSettings loaded = SpeechSettings::load(file);
    EXPECT_EQ(loaded.rate, SpeechSettings::maxRate);
    EXPECT_EQ(loaded.pitch, 0);
    EXPECT_EQ(loaded.volume, 70);
}

} // namespace
