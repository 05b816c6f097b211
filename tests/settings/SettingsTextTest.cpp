// Setting texts that CP932 holds only through a twin, or not at all, through
// the real settings file: written by the program's save, read by its load.
#include "settings/core/SettingsText.h"
#include "SettingsProgram.h"
#include "platform/core/Cp932.h"
#include "settings/core/SettingsLayout.h"
#include "support/CaseName.h"
#include "support/OptionsDialogProbe.h"
#include "support/TempDir.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Everything Qt warns while the object lives.
class CaughtWarnings {
public:
    CaughtWarnings() : m_previous(qInstallMessageHandler(&CaughtWarnings::catchOne)) {
        caught().clear();
    }
    ~CaughtWarnings() { qInstallMessageHandler(m_previous); }
    const QStringList& warnings() const { return caught(); }

private:
    static QStringList& caught() {
        static QStringList list;
        return list;
    }
    static void catchOne(QtMsgType, const QMessageLogContext&, const QString& text) {
        caught().append(text);
    }
    QtMessageHandler m_previous;
};

// Every character the system's CP932 converter takes but reads back as
// another is kept through the file: a real folder named with it is found
// again. Any other character the converter cannot give back is refused.
TEST(SettingsText, EveryCharacterIsKeptExactlyOrRefused) {
    TempDir dir;
    for (char16_t c = 0x20; c < 0xFFFE; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        const QString character(QChar{c});
        const std::optional<QByteArray> bytes = Cp932::encode(character);
        const bool exact = bytes && !bytes->isEmpty() && Cp932::decode(*bytes) == character;
        const bool kept = SettingsText::unkeptCharacter(character).isEmpty();
        if (exact || !kept) {
            EXPECT_EQ(kept, exact) << "U+" << std::hex << int(c);
            continue;
        }
        // A twin: stored under another character's bytes, and still found.
        ASSERT_TRUE(bytes && !bytes->isEmpty()) << "U+" << std::hex << int(c);
        const QString folder = dir.filePath(QStringLiteral("x") + character);
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_EQ(SettingsText::decode(*SettingsText::encode(folder)), folder)
            << "U+" << std::hex << int(c);
    }
}

struct KeptCase {
    std::string name;
    QString folderName;
};

class KeptFolder : public CaughtMessages, public ::testing::WithParamInterface<KeptCase> {};

// The folder exists under the name the operator chose; after a save and a
// fresh start the option names the same folder.
TEST_P(KeptFolder, ComesBackFromTheSettingsFileUnchanged) {
    TempDir dir;
    const QString folder = dir.filePath(GetParam().folderName);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = dir.filePath(QStringLiteral("fareboard.in4"));
    {
        SettingsProgram before;
        before.options.setText(QStringLiteral("Text2[0]"), folder);
        before.options.setText(QStringLiteral("txtSelectSound[0]"),
                               folder + QStringLiteral("/s.wav"));
        before.settings(path).save();
    }
    SettingsProgram after;
    after.settings(path).load();
    EXPECT_TRUE(messages.isEmpty()) << allMessages();
    EXPECT_EQ(OptionsDialogProbe(after.options).fareFolder(), folder);
    // A file not there (yet) reads back in CP932's own spelling of its
    // folder, unless the folder itself tells the twin.
    EXPECT_TRUE(OptionsDialogProbe(after.options).soundFile(0).endsWith(QStringLiteral("/s.wav")));
}

INSTANTIATE_TEST_SUITE_P(
    Twins, KeptFolder,
    ::testing::Values(KeptCase{"WaveDash", QStringLiteral("運賃〜データ")},
                      KeptCase{"FullWidthTilde", QStringLiteral("運賃～データ")},
                      KeptCase{"MinusSign", QStringLiteral("区間−1")},
                      KeptCase{"DoubleVerticalLine", QStringLiteral("a‖b")},
                      KeptCase{"CentPoundNot", QStringLiteral("¢£¬")},
                      KeptCase{"EmDash", QStringLiteral("東—西")},
                      KeptCase{"Yen", QStringLiteral("¥100")},
                      KeptCase{"Overline", QStringLiteral("a‾b")},
                      KeptCase{"SeveralTwins", QStringLiteral("〜−／‖")},
                      KeptCase{"WaveDashInTwoFolders", QStringLiteral("〜a/〜b")}),
    CaseName());

// A text with a character CP932 lacks never reaches the file changed: the
// options window refuses it, and a save that gets it anyway writes nothing
// rather than "jos?".
TEST(SettingsText, ACharacterCp932LacksIsNeverStoredReplaced) {
    EXPECT_EQ(SettingsText::unkeptCharacter(QStringLiteral("/home/josé/運賃")),
              QStringLiteral("é"));
    EXPECT_EQ(SettingsText::unkeptCharacter(QStringLiteral("a😀b")), QStringLiteral("😀"));
    EXPECT_EQ(SettingsText::unkeptCharacter(QStringLiteral("tag\U000E0041")),
              QStringLiteral("\U000E0041")); // the converter drops it silently
    EXPECT_FALSE(SettingsText::encode(QStringLiteral("/home/josé")));

    SettingsImage image;
    image.options.folders.fareData = QStringLiteral("/home/josé/運賃");
    image.options.folders.broadcastData = QStringLiteral("/kept");
    SettingsImage back;
    ASSERT_FALSE(SettingsLayout::read(SettingsLayout::write(image), back));
    EXPECT_EQ(back.options.folders.fareData, QString());
    EXPECT_EQ(back.options.folders.broadcastData, QStringLiteral("/kept"));
}

// A text with a NUL names no file: it is read back as it was stored, and
// nothing looks it up (a lookup is refused by the system and warned of, at
// every twin spelling of every such text).
TEST(SettingsText, ATextWithANulIsNotLookedUp) {
    TempDir dir;
    // Spelled as CP932 reads it back, so that the text comes back the same.
    const QString withNul =
        dir.filePath(QStringLiteral("a～b")) + QChar(u'\0') + QStringLiteral("～c－d");
    const std::optional<QByteArray> stored = SettingsText::encode(withNul);
    ASSERT_TRUE(stored);
    ASSERT_TRUE(stored->contains('\0'));
    const QString path = dir.filePath(QStringLiteral("fareboard.in4"));
    {
        SettingsProgram before;
        before.options.setText(QStringLiteral("Text2[0]"), withNul);
        before.options.setText(QStringLiteral("txtSelectSound[0]"), withNul);
        before.options.setText(QStringLiteral("txtSelectPanel[1]"), withNul);
        before.options.setText(QStringLiteral("txtSeiriPlgDir"), withNul);
        before.settings(path).save();
    }
    CaughtWarnings caught;
    EXPECT_EQ(SettingsText::decode(*stored), withNul);
    SettingsProgram after;
    after.settings(path).load();
    EXPECT_EQ(OptionsDialogProbe(after.options).fareFolder(), withNul);
    EXPECT_TRUE(caught.warnings().isEmpty()) << caught.warnings().join(u'\n').toStdString();
}

TEST(SettingsText, ALongTextIsCutBetweenCharacters) {
    SettingsImage image;
    image.options.folders.fareData = QStringLiteral("a") + QString(20000, QChar(u'表'));
    SettingsImage back;
    ASSERT_FALSE(SettingsLayout::read(SettingsLayout::write(image), back));
    EXPECT_EQ(back.options.folders.fareData, image.options.folders.fareData.left(1 + 16383));
}

TEST(SettingsText, TheRefusalNamesTheSettingAndTheCharacter) {
    const QString text =
        SettingsText::refusal(QStringLiteral("系統設定時のサウンド"), QStringLiteral("é"));
    EXPECT_TRUE(text.contains(QStringLiteral("「系統設定時のサウンド」"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("「é」(U+00E9)"))) << text.toStdString();
}

} // namespace
