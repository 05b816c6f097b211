/*
 * Checks what a user sees once ProgramIdentity::apply has run: Japanese texts in Qt's own dialogs,
 * the names the application goes by, and the boxes built by MessageBox::makeBox. The fixture
 * applies the identity before each test and puts the application name back after it. Both
 * parameterised suites derive from that fixture, so their boxes are built with the translation
 * already loaded. ExitQuestionKeys shows its box and sends it key clicks, while MessageBoxLook
 * reads title, icon and button texts from a box that is not shown.
 */
#include "app/ui/ProgramIdentity.h"
#include "platform/ui/MessageBox.h"
#include "support/CaseName.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Names the application as the program does and puts the test binary's
// own names back afterwards; the translations stay loaded.
class ProgramIdentityTest : public ::testing::Test {
protected:
    // The old name is read first because apply replaces it. If the assertion fails, gtest skips
    // the test body but still runs TearDown, so the name is restored in that case too.
    void SetUp() override {
        m_name = QCoreApplication::applicationName();
        ASSERT_TRUE(ProgramIdentity::apply(QStringLiteral("1.0")))
            << "qtbase_ja.qm is missing (package qt6-translations-l10n)";
    }
    void TearDown() override { QCoreApplication::setApplicationName(m_name); }

private:
    QString m_name;
};

// Both widgets take their texts from the loaded translation as they are constructed, so neither
// has to be shown, but the identity must be applied before they are made.
TEST_F(ProgramIdentityTest, QtsOwnDialogsSpeakJapanese) {
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    QColorDialog colours;
    EXPECT_EQ(colours.windowTitle(), QStringLiteral("色を選択"));
}

// Qt adds an application display name to every window title; the program
// sets none, and names itself in its message boxes and its desktop entry.
TEST_F(ProgramIdentityTest, NamesForTheDesktopWithoutTouchingWindowTitles) {
    // Without one of its own, the display name is the application's name.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("fareboard"));
    // Linux desktops use this name to match a window to its desktop entry; it is given without the
    // .desktop suffix.
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("fareboard"));
    // The settings folder under ~/.config keeps the plain program name.
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("fareboard"));
}

struct KeyCase {
    std::string name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QMessageBox::StandardButton answer;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one inherited from the fixture.
class ExitQuestionKeys : public ProgramIdentityTest,
                         public ::testing::WithParamInterface<KeyCase> {};

// The Japanese texts carry no mnemonics; the keys still answer.
TEST_P(ExitQuestionKeys, AnswerTheBox) {
    const KeyCase& c = GetParam();
    const auto box = MessageBox::makeBox({nullptr, QStringLiteral("ミルボアを終了しますか？"),
                                          QStringLiteral("ミルボアの終了確認"),
                                          MessageBox::Buttons::YesNo, MessageBox::Icon::Question});
    // Opened with show() and not exec(), which would block in its own event loop before a key
    // could be sent. The keys need an active window, so the test stops if the box does not become
    // active.
    box->show();
    box->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
    QTest::keyClick(box.get(), c.key, c.modifiers);
    QTest::qWait(300); // the button's click is animated
    // Compares button pointers. If the key did nothing, clickedButton() is null and the check
    // fails.
    EXPECT_EQ(box->clickedButton(), box->button(c.answer));
}

// The N cases rule out a box that answers Yes to whatever key it gets.
INSTANTIATE_TEST_SUITE_P(
    Keys, ExitQuestionKeys,
    ::testing::Values(KeyCase{"Y", Qt::Key_Y, Qt::NoModifier, QMessageBox::Yes},
                      KeyCase{"AltY", Qt::Key_Y, Qt::AltModifier, QMessageBox::Yes},
                      KeyCase{"N", Qt::Key_N, Qt::NoModifier, QMessageBox::No},
                      KeyCase{"AltN", Qt::Key_N, Qt::AltModifier, QMessageBox::No}),
    CaseName());

struct BoxCase {
    std::string name;
    MessageBox::Request request;
    // Held apart from the request because the two can differ: an empty requested title is expected
    // to come out as ミルボア.
    QString title;
    QMessageBox::Icon icon;
    QStringList buttonTexts; // in the box's order of standard buttons
};

class MessageBoxLook : public ProgramIdentityTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxLook, TitleIconAndJapaneseButtons) {
    const BoxCase& c = GetParam();
    const auto box = MessageBox::makeBox(c.request);
    EXPECT_EQ(box->windowTitle(), c.title);
    EXPECT_EQ(box->icon(), c.icon);
    QStringList texts;
    for (QAbstractButton* button : box->buttons())
        texts << button->text();
    // Sorting both lists makes the check independent of the order in which the box returns its
    // buttons. A missing, extra or untranslated button still makes the lists differ.
    texts.sort();
    QStringList expected = c.buttonTexts;
    expected.sort();
    EXPECT_EQ(texts, expected);
}

using MB = MessageBox::Request;
// "OK" reads the same in both languages, so the translation shows only in はい, いいえ and キャンセル. The
// four cases use four different icons.
INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBoxLook,
    ::testing::Values(BoxCase{"ExitQuestion",
                              MB{nullptr, QStringLiteral("ミルボアを終了しますか？"),
                                 QStringLiteral("ミルボアの終了確認"), MessageBox::Buttons::YesNo,
                                 MessageBox::Icon::Question},
                              QStringLiteral("ミルボアの終了確認"),
                              QMessageBox::Question,
                              {QStringLiteral("はい"), QStringLiteral("いいえ")}},
                      BoxCase{"RouteMessageHasTheDisplayNameAsTitle",
                              MB{nullptr, QStringLiteral("指定した系統のデータがありません..."),
                                 QString(), MessageBox::Buttons::Ok, MessageBox::Icon::None},
                              QStringLiteral("ミルボア"),
                              QMessageBox::NoIcon,
                              {QStringLiteral("OK")}},
                      BoxCase{"OkCancel",
                              MB{nullptr, QStringLiteral("t"), QStringLiteral("確認"),
                                 MessageBox::Buttons::OkCancel, MessageBox::Icon::Warning},
                              QStringLiteral("確認"),
                              QMessageBox::Warning,
                              {QStringLiteral("OK"), QStringLiteral("キャンセル")}},
                      BoxCase{"StopIcon",
                              MB{nullptr, QStringLiteral("エラーです。"), QStringLiteral("エラー"),
                                 MessageBox::Buttons::Ok, MessageBox::Icon::Critical},
                              QStringLiteral("エラー"),
                              QMessageBox::Critical,
                              {QStringLiteral("OK")}}),
    CaseName());

} // namespace
