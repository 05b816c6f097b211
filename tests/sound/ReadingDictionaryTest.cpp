/*
 * Checks how written forms and their kana readings are read from CSV text, looked up and written
 * back. Text goes through parse() or load(), which collect messages about bad lines in a list and
 * keep the good entries; lookups then ask for a whole written form or for the longest entry at a
 * position in a sentence. The later tests cover the built-in list, the merging of the operator's
 * two files, and entries that must survive a write and a second read unchanged.
 */
#include "support/TempDir.h"

#include "sound/core/ReadingDictionary.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// A failed check prints a std::string as readable text, so readings are compared in this form.
std::string str(const QString& text) {
    return text.toStdString();
}

// Points the user's configuration folder at a scratch folder for the
// test's lifetime, so the machine's own readings.csv stays out of it.
class ScopedConfigHome {
public:
    // Both old values are saved before anything changes. Test mode is switched off because
    // QStandardPaths would otherwise ignore XDG_CONFIG_HOME and use a folder of its own.
    explicit ScopedConfigHome(const QString& folder)
        : m_old(qgetenv("XDG_CONFIG_HOME")), m_testMode(QStandardPaths::isTestModeEnabled()) {
        QStandardPaths::setTestModeEnabled(false);
        qputenv("XDG_CONFIG_HOME", folder.toUtf8());
    }
    ~ScopedConfigHome() {
        QStandardPaths::setTestModeEnabled(m_testMode);
        // A null value means the variable was not set at all, which differs from set but empty, so
        // it is removed again.
        if (m_old.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_old);
    }

private:
    QByteArray m_old;
    bool m_testMode;
};

TEST(ReadingDictionaryFile, ReadsEntriesCommentsAndSpreadsheetForms) {
    QStringList problems;
    // The mark, the comment and the blank line give neither an entry nor a problem, which leaves
    // four entries. The two commas at the end of the 本町 row stand for empty fields.
    const ReadingDictionary dictionary =
        ReadingDictionary::parse(QString::fromUtf8("\xEF\xBB\xBF# 停留所の読み\r\n"
                                                   "川端橋,かわばたばし\r\n"
                                                   "\r\n"
                                                   "  緑町 , ミドリマチ   # 町はまち\r\n"
                                                   "\"本町,三丁目\",ほんまち、さんちょうめ,,\n"
                                                   "ＪＲ北口,ｼﾞｪｲｱｰﾙｷﾀｸﾞﾁ\n"),
                                 QStringLiteral("readings.csv"), &problems);
    EXPECT_TRUE(problems.isEmpty()) << str(problems.join(u'\n'));
    EXPECT_EQ(dictionary.size(), 4);
    EXPECT_EQ(str(dictionary.reading(QStringLiteral("川端橋"))), "カワバタバシ")
        << "hiragana is kept as katakana";
    EXPECT_EQ(str(dictionary.reading(QStringLiteral("緑町"))), "ミドリマチ") << "comment cut";
    EXPECT_EQ(str(dictionary.reading(QStringLiteral("本町,三丁目"))), "ホンマチ、サンチョウメ")
        << "a quoted written form may hold a comma; empty trailing fields are dropped";
    // The entry was written with ＪＲ and is found with JR; in its reading the two half-width
    // characters ｼﾞ become the single ジ.
    EXPECT_EQ(str(dictionary.reading(QStringLiteral("JR北口"))), "ジェイアールキタグチ")
        << "full-width letters and half-width kana are normalised";
}

// One faulty line and a piece of the message it must cause; the test supplies the good lines
// around it.
struct MalformedCase {
    const char* name;
    const char* line;
    const char* reason; // part of the message
};

class ReadingDictionaryMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(ReadingDictionaryMalformed, NamesFileAndLineAndKeepsTheRest) {
    const QByteArray text = QByteArray("市役所前,しやくしょまえ\n# comment\n") + GetParam().line +
                            "\n川端橋,かわばたばし\n";
    TempDir dir;
    const QString path = dir.write(QStringLiteral("readings.csv"), text);
    QStringList problems;
    const ReadingDictionary dictionary = ReadingDictionary::load(path, &problems);
    ASSERT_EQ(problems.size(), 1) << str(problems.join(u'\n'));
    EXPECT_NE(str(problems[0]).find(str(path)), std::string::npos) << str(problems[0]);
    EXPECT_NE(str(problems[0]).find("3 行目"), std::string::npos) << str(problems[0]);
    EXPECT_NE(str(problems[0]).find(GetParam().reason), std::string::npos) << str(problems[0]);
    EXPECT_EQ(dictionary.size(), 2) << "the lines around it still count";
    EXPECT_EQ(str(dictionary.reading(QStringLiteral("川端橋"))), "カワバタバシ");
}

// ThreeFields has a filled third field, unlike the empty ones at a row's end, which are accepted.
// The bytes of the last row are not valid UTF-8, so load() has to report the encoding.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadingDictionaryMalformed,
    ::testing::Values(MalformedCase{"NoReading", "川端橋", "読みがありません"},
                      MalformedCase{"EmptyReading", "川端橋,", "読みがありません"},
                      MalformedCase{"ThreeFields", "川端橋,かわばたばし,橋", "項目が多すぎます"},
                      MalformedCase{"NoWrittenForm", ",かわばた", "表記がありません"},
                      MalformedCase{"KanjiInReading", "川端橋,川端ばし", "ひらがなかカタカナ"},
                      MalformedCase{"LatinReading", "川端橋,kawabata", "ひらがなかカタカナ"},
                      MalformedCase{"ShiftJisBytes", "\x90\xec\x92\x5b,\x82\xa9\x82\xed", "UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadingDictionaryFile, MissingFileIsEmptyAndSilentOversizedIsRefused) {
    TempDir dir;
    QStringList problems;
    // A file that does not exist gives an empty dictionary and no message, so an operator without
    // such a file is not bothered.
    EXPECT_TRUE(ReadingDictionary::load(dir.filePath("readings.csv"), &problems).isEmpty());
    EXPECT_TRUE(problems.isEmpty());

    QByteArray big;
    // The lines are valid and the loop stops at the first size above the limit, so the size alone
    // can cause the refusal. Nothing is kept from the start of such a file.
    while (big.size() <= ReadingDictionary::maxFileBytes)
        big += "川端橋,かわばたばし\n";
    const QString path = dir.write(QStringLiteral("big.csv"), big);
    EXPECT_TRUE(ReadingDictionary::load(path, &problems).isEmpty());
    ASSERT_EQ(problems.size(), 1);
    EXPECT_NE(str(problems[0]).find("大きすぎます"), std::string::npos);
}

TEST(ReadingDictionaryLookup, LongestEntryWinsAndMergeLetsTheNewerWin) {
    ReadingDictionary dictionary;
    ASSERT_TRUE(dictionary.add(QStringLiteral("川端"), QStringLiteral("かわはた")));
    ASSERT_TRUE(dictionary.add(QStringLiteral("川端橋"), QStringLiteral("かわばたばし")));
    // add() refuses an empty written form and a reading that is not kana, and says so by its
    // result.
    EXPECT_FALSE(dictionary.add(QString(), QStringLiteral("かわ")));
    EXPECT_FALSE(dictionary.add(QStringLiteral("川"), QStringLiteral("river")));

    // Counted from 0, 川端橋 stands at 2 and the second 川端 at 7. At 2 both entries match and the
    // longer one wins with 3 characters; at 7 the next character is 町, so 川端 with 2 is left. No
    // match gives length 0, and the position just past the end may be asked for.
    const QString text = QStringLiteral("次は川端橋前、川端町");
    const ReadingDictionary::Match bridge = dictionary.longestMatch(text, 2);
    EXPECT_EQ(bridge.length, 3);
    EXPECT_EQ(str(bridge.reading), "カワバタバシ");
    const ReadingDictionary::Match town = dictionary.longestMatch(text, 7);
    EXPECT_EQ(town.length, 2);
    EXPECT_EQ(str(town.reading), "カワハタ");
    EXPECT_EQ(dictionary.longestMatch(text, 0).length, 0);
    EXPECT_EQ(dictionary.longestMatch(text, text.size()).length, 0);

    ReadingDictionary newer;
    newer.add(QStringLiteral("川端"), QStringLiteral("かわばた"));
    // 川端 is in both, so its reading is replaced and the size stays 2.
    dictionary.merge(newer);
    EXPECT_EQ(dictionary.size(), 2);
    EXPECT_EQ(str(dictionary.longestMatch(text, 7).reading), "カワバタ");
}

// An entry that begins or ends with a numeral reads only where a number
// begins or ends; a counter after it continues the number (十三時).
TEST(ReadingDictionaryLookup, AnEntryNeverTakesPartOfANumber) {
    ReadingDictionary dictionary;
    dictionary.add(QStringLiteral("十三"), QStringLiteral("じゅうそう"));
    dictionary.add(QStringLiteral("10%"), QStringLiteral("じっぱーせんと"));
    dictionary.add(QStringLiteral("R1"), QStringLiteral("あーるわん"));
    struct Case {
        const char* text;
        qsizetype position;
        qsizetype length;
    };
    // Length 0 means no match. In 二十三番 the entry 十三 would start inside a number, and in 十三時 a
    // counter carries the number on. 10% ends in a sign, so 引 may follow it, but in 110% a digit
    // stands before it. R1 begins with a letter, so its end decides: 沿 may follow, 2 and 号 may
    // not.
    const Case cases[] = {
        {"十三駅", 0, 2}, {"次は十三", 2, 2}, {"二十三番", 1, 0}, {"百十三円", 1, 0},
        {"十三時", 0, 0}, {"十三万", 0, 0},   {"十三3", 0, 0},    {"10%引き", 0, 3},
        {"110%", 1, 0},   {"R1沿い", 0, 2},   {"R12", 0, 0},      {"R1号線", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dictionary.longestMatch(QString::fromUtf8(c.text), c.position).length, c.length)
            << c.text << " at " << c.position;
    }
}

TEST(ReadingDictionaryLookup, VariantKanjiMatchTheirCommonForm) {
    ReadingDictionary dictionary;
    // Stored with 髙 and looked up with 高: both spellings have to lead to the same entry.
    dictionary.add(QStringLiteral("髙島屋前"), QStringLiteral("たかしまやまえ"));
    EXPECT_EQ(str(dictionary.reading(QStringLiteral("高島屋前"))), "タカシマヤマエ");
}

TEST(ReadingDictionaryShipped, CoversTheBusPhrasesAndParsesCleanly) {
    // The path is put together at compile time and points into the source tree, which has to be
    // present where the test runs.
    QFile file(QStringLiteral(FAREBOARD_SOURCE_DIR "/src/sound/core/bus-readings.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList problems;
    const ReadingDictionary parsed =
        ReadingDictionary::parse(QString::fromUtf8(file.readAll()), file.fileName(), &problems);
    EXPECT_TRUE(problems.isEmpty()) << str(problems.join(u'\n'));
    const ReadingDictionary& shipped = ReadingDictionary::shipped();
    // Equal sizes tie the built-in list to the file: a row added to only one of them would show
    // here.
    EXPECT_EQ(shipped.size(), parsed.size()) << "the built-in list is the file";
    for (const char* phrase :
         {"お降りの方", "お越しの方", "不自由な方", "お忘れ物", "行き", "停留所", "整理券", "両替"})
        EXPECT_FALSE(shipped.reading(QString::fromUtf8(phrase)).isEmpty()) << phrase;
}

// The operator's files: the user's configuration folder, then the
// broadcast-data folder, whose entries win.
TEST(ReadingDictionaryOperator, BroadcastFolderWinsOverTheUserFile) {
    // Both folders are declared before home, so the environment is put back before they are
    // destroyed.
    TempDir config;
    TempDir broadcast;
    ScopedConfigHome home(config.path());
    ASSERT_TRUE(QDir().mkpath(config.filePath("fareboard")));
    // The third line has no reading. It must be reported once, with its line number, and not cost
    // the entries above it.
    config.write(QStringLiteral("fareboard/readings.csv"),
                 "川端橋,かわはたばし\n緑町,みどりまち\n壊れた行\n");
    // The same letter-case rule as the broadcast file.
    broadcast.write(QStringLiteral("Readings.CSV"), "川端橋,かわばたばし\n");
    EXPECT_EQ(str(ReadingDictionary::userFile()), str(config.filePath("fareboard/readings.csv")));

    QStringList problems;
    const ReadingDictionary entries = ReadingDictionary::loadOperator(broadcast.path(), &problems);
    // 川端橋 is in both files and takes the broadcast reading; 緑町 is only in the user's file and
    // remains.
    EXPECT_EQ(str(entries.reading(QStringLiteral("川端橋"))), "カワバタバシ");
    EXPECT_EQ(str(entries.reading(QStringLiteral("緑町"))), "ミドリマチ");
    ASSERT_EQ(problems.size(), 1);
    EXPECT_NE(str(problems[0]).find("3 行目"), std::string::npos);

    problems.clear();
    // A broadcast folder that does not exist leaves the user's own reading of 川端橋 in force.
    const ReadingDictionary userOnly =
        ReadingDictionary::loadOperator(broadcast.filePath("missing"), &problems);
    EXPECT_EQ(str(userOnly.reading(QStringLiteral("川端橋"))), "カワハタバシ");
}

} // namespace

namespace {

TEST(ReadingDictionaryEntries, WrittenFileReadsBackTheSameEntriesInOrder) {
    // The later written forms hold characters with a meaning in the file: a comma splits fields, #
    // starts a comment and a quote opens a quoted field. Written as it stands, #1乗り場 would read
    // back as a comment and vanish.
    const QVector<ReadingDictionary::Entry> entries = {
        {QStringLiteral("川端橋"), QStringLiteral("かわばたばし")},
        {QStringLiteral("A,B前"), QStringLiteral("エービーマエ")},
        {QStringLiteral("#1乗り場"), QStringLiteral("イチバンノリバ")},
        {QStringLiteral("\"新\"町"), QStringLiteral("シンマチ")}};
    const QByteArray file = ReadingDictionary::write(entries);
    QStringList problems;
    EXPECT_EQ(ReadingDictionary::entriesOf(file, QStringLiteral("readings.csv"), &problems),
              entries);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    EXPECT_EQ(ReadingDictionary::of(entries).reading(QStringLiteral("A,B前")),
              QStringLiteral("エービーマエ"));
    // Judges a single entry without a file, so the message names no line.
    EXPECT_EQ(ReadingDictionary::entryProblem({QStringLiteral("駅"), QStringLiteral("eki")}),
              QStringLiteral("読み「eki」はひらがなかカタカナで書いてください"));
}

} // namespace

// Entries as the file writes them, in a failing check's message.
void PrintTo(const ReadingDictionary::Entry& entry, std::ostream* out) {
    *out << '{' << entry.written.toStdString() << ',' << entry.reading.toStdString() << '}';
}

namespace {

// Entries the editor holds (read from a file or typed) and writes back: a
// written form that starts with U+FEFF, which a reader takes for a
// byte-order mark at the start of a line, must come back whole.
struct RoundTripCase {
    const char* name;
    QByteArray file;                         // read first; its entries are written and read again
    QVector<ReadingDictionary::Entry> typed; // added after the file's
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// place of its raw bytes.
void PrintTo(const RoundTripCase& row, std::ostream* out) {
    *out << row.name;
}

class ReadingDictionaryRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ReadingDictionaryRoundTrip, WrittenEntriesReadBackTheSame) {
    QStringList problems;
    QVector<ReadingDictionary::Entry> entries =
        ReadingDictionary::entriesOf(GetParam().file, QStringLiteral("readings.csv"), &problems);
    ASSERT_TRUE(problems.isEmpty()) << str(problems.join(u'\n'));
    // Typed entries go after those of the file, so with an empty file the typed one stands at the
    // very start of the output.
    entries += GetParam().typed;
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(entries.isEmpty());
    const QByteArray written = ReadingDictionary::write(entries);
    EXPECT_EQ(ReadingDictionary::entriesOf(written, QStringLiteral("readings.csv"), &problems),
              entries)
        << written.toStdString();
    // The same list collected the messages of both reads.
    EXPECT_TRUE(problems.isEmpty()) << str(problems.join(u'\n'));
}

// The mark is tried at the start of the file, at the start of a later line, inside quotes and as
// the whole written form.
INSTANTIATE_TEST_SUITE_P(
    Entries, ReadingDictionaryRoundTrip,
    ::testing::Values(
        // A byte-order mark, then a written form that starts with U+FEFF.
        RoundTripCase{"MarkedFirstWrittenForm",
                      "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF川端橋,かわばたばし\n",
                      {}},
        RoundTripCase{"WrittenFormThatIsOnlyTheMark",
                      "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF,かわばたばし\n緑町,みどりまち\n",
                      {}},
        RoundTripCase{
            "QuotedMarkOnALaterLine", "緑町,みどりまち\n\"\xEF\xBB\xBF川端橋\",かわばたばし\n", {}},
        RoundTripCase{"TypedFirstWrittenForm",
                      {},
                      {{QChar(0xFEFF) + QStringLiteral("駅前"), QStringLiteral("えきまえ")}}},
        RoundTripCase{"TypedLaterWrittenForm",
                      "緑町,みどりまち\n",
                      {{QChar(0xFEFF) + QStringLiteral("駅前"), QStringLiteral("えきまえ")}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
