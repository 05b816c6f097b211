// The options window keeps a text the settings file could not hold out of
// the options: "OK" refuses it and stays open, a chooser does not take it.
#include "OptionsDialogFixture.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "settings/ui/PanelPicturePage.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <QDir>

#include <QFileDialog>
#include <gtest/gtest.h>

namespace {

// The message box is replaced by one that records the text and answers Ok at once, and
// confirmations are counted. A refusal therefore shows as one message with applied still 0, an
// accepted OK as applied 1 with no new message.
class UnkeptText : public OptionWindow {
protected:
    void SetUp() override {
        OptionWindow::SetUp();
        // The handler writes into this fixture, so it must not stay installed after the test;
        // TearDown takes it out.
        MessageBox::setHandler([this](const MessageBox::Request& request) {
            messages.append(request.text);
            return MessageBox::Answer::Ok;
        });
        // Counts how often the window hands its options on. It stays 0 as long as OK is refused.
        window.setConfirmHook([this] { ++applied; });
        PanelPicturePage::connect(window); // its chooser, as the program wires it
    }
    void TearDown() override {
        // GoogleTest makes a new fixture object for each test, and the handler holds a pointer to
        // this one. It goes before the base class takes its part down.
        MessageBox::setHandler({});
        OptionWindow::TearDown();
    }

    QStringList messages;
    int applied = 0;
};

// One text field: control is the key the window knows it by, caption what the message must show
// between 「 and 」.
struct TypedCase {
    std::string name;
    QString control;
    QString caption; // as the message names the setting
};

class TypedUnkeptText : public UnkeptText, public ::testing::WithParamInterface<TypedCase> {};

// Both halves run in the same window: a refused OK must leave it usable, so that a corrected text
// can be confirmed by a second click.
TEST_P(TypedUnkeptText, OkNamesTheSettingAndTheCharacterAndStaysOpen) {
    window.setText(GetParam().control, QStringLiteral("/home/josé/運賃"));
    click(QStringLiteral("Command4"));
    // An ASSERT, because messages[0] is read next and an empty list has no such element.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("「%1」").arg(GetParam().caption)))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("「é」"))) << messages[0].toStdString();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(applied, 0);
    // The refused text stays in its field as typed, so the person can correct it instead of typing
    // it again.
    EXPECT_EQ(window.text(GetParam().control), QStringLiteral("/home/josé/運賃"));

    // A twin is no reason to refuse: 〜 is kept through the file.
    window.setText(GetParam().control, QStringLiteral("/home/jose/〜運賃"));
    click(QStringLiteral("Command4"));
    // Still 1: that is the message of the first click, and the second has added none.
    EXPECT_EQ(messages.size(), 1);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(applied, 1);
}

// Folders, a sound, a picture and a plugin are all typed into, so that no kind of field gets past
// the check at OK. Each caption differs, which shows that the message names the field at fault and
// not a fixed one.
INSTANTIATE_TEST_SUITE_P(
    Fields, TypedUnkeptText,
    ::testing::Values(
        TypedCase{"FareFolder", QStringLiteral("Text2[0]"),
                  QStringLiteral("運賃データ(*.hy3)のあるフォルダー")},
        TypedCase{"BroadcastFolder", QStringLiteral("Text2[1]"),
                  QStringLiteral("放送用データ(*****Tp.csv)のあるフォルダー")},
        TypedCase{"RouteSound", QStringLiteral("txtSelectSound[0]"),
                  QStringLiteral("系統設定時のサウンド")},
        TypedCase{"PanelPicture", QStringLiteral("txtSelectPanel[1]"), QStringLiteral("ON1の画像")},
        TypedCase{"Plugin", QStringLiteral("txtSeiriPlgDir"), QStringLiteral("整理券プラグイン")}),
    CaseName());

// A text for one sound field and whether OK takes it. Its length is meant in CP932 bytes, not in
// characters.
struct LengthCase {
    std::string name;
    QString text;
    bool kept;
};

class TextLength : public UnkeptText, public ::testing::WithParamInterface<LengthCase> {};

// A count of 16 bits holds at most 32 767 bytes; a longer text pasted in is
// refused whole rather than stored cut, which would name another file.
TEST_P(TextLength, OkKeepsATextUpToTheFilesLimitAndRefusesALongerOne) {
    const QString control = QStringLiteral("txtSelectSound[0]");
    window.setText(control, GetParam().text);
    click(QStringLiteral("Command4"));
    // A kept text closes the window and a refused one leaves it open, so visibility is the
    // opposite of kept.
    EXPECT_EQ(window.isVisible(), !GetParam().kept);
    EXPECT_EQ(applied, GetParam().kept ? 1 : 0);
    // Holds in both cases: the field shows the whole text even when it is refused, never a
    // shortened one.
    EXPECT_EQ(window.text(control), GetParam().text);
    if (GetParam().kept) {
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
        // Checks the options behind the window as well, since a text could be right in the field
        // and still be cut on its way there.
        EXPECT_EQ(window.model().sounds.routeSet, GetParam().text);
        return;
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("「系統設定時のサウンド」が長すぎて")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("32767 バイトまで")))
        << messages[0].toStdString();
}

// あ takes two bytes in CP932. 20000 of them make 40000 bytes; 16383 make 32766, so "ab" brings the
// text to 32768, one too many, and "a" to 32767, which just fits. Counted in characters, all three
// would pass.
INSTANTIATE_TEST_SUITE_P(
    Bytes, TextLength,
    ::testing::Values(
        LengthCase{"DoubleByteTextOfFortyThousandBytes", QString(20000, QChar(u'あ')), false},
        LengthCase{"OneByteOverTheLimit", QString(16383, QChar(u'あ')) + QStringLiteral("ab"),
                   false},
        LengthCase{"ExactlyTheLimit", QString(16383, QChar(u'あ')) + QStringLiteral("a"), true}),
    CaseName());

// A button that opens a file dialog, the field it fills (control) and the path picked there
// (chosen).
struct ChooserCase {
    std::string name;
    QStringList reach; // clicks that bring the button into view
    QString button;
    QString control;
    QString chosen;
};

class ChosenUnkeptText : public UnkeptText, public ::testing::WithParamInterface<ChooserCase> {};

TEST_P(ChosenUnkeptText, IsNotTakenAndTheTextStays) {
    // A text that can be kept, put in first: afterwards it shows that the refused choice neither
    // replaced nor emptied the field.
    window.setText(GetParam().control, QStringLiteral("/before"));
    // Buttons on other pages need these clicks first, in the order given. The folder case has
    // none, and the loop does nothing.
    for (const QString& step : GetParam().reach)
        click(step);
    // The driver acts in place of a person at the dialog. The cast is to a reference, so a dialog
    // of another kind throws and fails the test instead of being accepted unnoticed.
    ModalDialog::setDriver([](QDialog& dialog) {
        dynamic_cast<QFileDialog&>(dialog).selectFile(GetParam().chosen);
        return int(QDialog::Accepted);
    });
    click(GetParam().button);
    // OK was not clicked here: the message comes from the chooser itself, at the moment of
    // choosing.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("「é」(U+00E9)"))) << messages[0].toStdString();
    EXPECT_EQ(window.text(GetParam().control), QStringLiteral("/before"));
}

INSTANTIATE_TEST_SUITE_P(
    Choosers, ChosenUnkeptText,
    ::testing::Values(ChooserCase{"Folder",
                                  {},
                                  QStringLiteral("Command3[0]"),
                                  QStringLiteral("Text2[0]"),
                                  QStringLiteral("/tmp/josé")},
                      ChooserCase{"Sound",
                                  {QStringLiteral("Option1[4]"), QStringLiteral("Option5[0]")},
                                  QStringLiteral("cmdSelectSound[4]"),
                                  QStringLiteral("txtSelectSound[4]"),
                                  QStringLiteral("/tmp/josé.wav")},
                      ChooserCase{"PanelPicture",
                                  {QStringLiteral("Option1[1]"), QStringLiteral("Option3[1]")},
                                  QStringLiteral("Command6[2]"),
                                  QStringLiteral("txtSelectPanel[2]"),
                                  QStringLiteral("/tmp/josé.bmp")}),
    CaseName());

// Two folders whose names differ only in a character CP932 stores as its
// twin ("a〜b" and "a～b") are one name in the settings file: taking either
// would make the option name the other after the next start. The choice is
// refused, naming both; with only one of them there, it is kept.
class TwinFolders : public UnkeptText {
protected:
    // Both folders must really exist, because the refusal depends on what is on the disk and not
    // on the spelling alone.
    void SetUp() override {
        UnkeptText::SetUp();
        ASSERT_TRUE(QDir().mkpath(waveDash));
        ASSERT_TRUE(QDir().mkpath(fullWidthTilde));
    }
    // Expects exactly one message, then empties the list, so that a test can call this after each
    // refusal and count from zero again.
    void expectRefusalNamingBoth(const QString& chosen, const QString& other) {
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QStringLiteral("「%1」").arg(chosen)))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QStringLiteral("「%1」").arg(other)))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QStringLiteral("運賃データ(*.hy3)のあるフォルダー")))
            << messages[0].toStdString();
        messages.clear();
    }

    // Declared before the two paths, which are built from it: members are initialised in the order
    // of their declaration.
    TempDir dir;
    const QString waveDash = dir.filePath(QStringLiteral("a〜b"));
    const QString fullWidthTilde = dir.filePath(QStringLiteral("a～b"));
};

// Tries both directions, since a check that looked for only one of the two spellings would let the
// other through.
TEST_F(TwinFolders, EitherChosenIsRefusedNamingBoth) {
    window.setText(QStringLiteral("Text2[0]"), QStringLiteral("/before"));
    for (const QString& chosen : {waveDash, fullWidthTilde}) {
        // The driver keeps its own copy of the path, as it is called later, from inside the click.
        ModalDialog::setDriver([chosen](QDialog& dialog) {
            dynamic_cast<QFileDialog&>(dialog).selectFile(chosen);
            return int(QDialog::Accepted);
        });
        click(QStringLiteral("Command3[0]"));
        expectRefusalNamingBoth(chosen, chosen == waveDash ? fullWidthTilde : waveDash);
        EXPECT_EQ(window.text(QStringLiteral("Text2[0]")), QStringLiteral("/before"));
    }
}

// The same refusal by way of OK: a typed name passes no chooser, so the check has to be made there
// too.
TEST_F(TwinFolders, TypedOneStopsOkAndTheWindowStaysOpen) {
    window.setText(QStringLiteral("Text2[0]"), waveDash);
    click(QStringLiteral("Command4"));
    expectRefusalNamingBoth(waveDash, fullWidthTilde);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(applied, 0);

    // Once the other is gone, the name is kept as chosen.
    ASSERT_TRUE(QDir(fullWidthTilde).removeRecursively());
    click(QStringLiteral("Command4"));
    // Empty because the helper cleared the first refusal; anything found here comes from the
    // second click.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(applied, 1);
}

} // namespace
