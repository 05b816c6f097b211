/*
 * Builds and runs the program's message boxes. show() gives the request to an installed handler,
 * or else has makeBox() build a Qt box, runs it modally and turns the pressed button into an
 * Answer. The handler and the default title are function-local statics that all callers share.
 */
#include "platform/ui/MessageBox.h"

#include "platform/core/InputHold.h"
#include "platform/ui/ModalKeeper.h"

#include <QApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Returned by reference, so that setHandler() replaces the very object show() asks. It starts
// empty, which means the real box.
MessageBox::Handler& handler() {
    static MessageBox::Handler current;
    return current;
}

QString& defaultTitle() {
    static QString title;
    return title;
}

QMessageBox::Icon qtIcon(MessageBox::Icon icon) {
    switch (icon) {
    case MessageBox::Icon::Information:
        return QMessageBox::Information;
    case MessageBox::Icon::Warning:
        return QMessageBox::Warning;
    case MessageBox::Icon::Critical:
        return QMessageBox::Critical;
    case MessageBox::Icon::Question:
        return QMessageBox::Question;
    case MessageBox::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(MessageBox::Buttons buttons) {
    switch (buttons) {
    case MessageBox::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageBox::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageBox::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageBox::Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// Takes the button value exec() returns. Anything but Cancel, Yes and No counts as Ok, which is
// the only other button qtButtons() offers.
MessageBox::Answer fromQt(int button) {
    switch (button) {
    case QMessageBox::Cancel:
        return MessageBox::Answer::Cancel;
    case QMessageBox::Yes:
        return MessageBox::Answer::Yes;
    case QMessageBox::No:
        return MessageBox::Answer::No;
    default:
        return MessageBox::Answer::Ok;
    }
}

// The program speaks Japanese whatever the locale. Qt's own translation
// gives "はい(&Y)" or nothing at all; the guides promise these. Y and N (with
// or without Alt) still answer, as the mnemonics of Qt's texts did.
void setJapaneseButtonTexts(QMessageBox& box) {
    struct Text {
        QMessageBox::StandardButton button;
        const char* text;
        const char* key;
    };
    const Text texts[] = {
        {QMessageBox::Yes, "はい", "Alt+Y"},
        {QMessageBox::No, "いいえ", "Alt+N"},
        {QMessageBox::Ok, "OK", nullptr},
        {QMessageBox::Cancel, "キャンセル", nullptr},
    };
    for (const Text& t : texts) {
        // Null for a button this box does not have, so one table serves all the button sets.
        QAbstractButton* shown = box.button(t.button);
        if (!shown)
            continue;
        // The text goes in before the shortcut: setText() resets a button's shortcut to the
        // mnemonic in the text, and these texts have none.
        shown->setText(QString::fromUtf8(t.text));
        if (t.key)
            shown->setShortcut(QKeySequence(QString::fromLatin1(t.key)));
    }
}

} // namespace

namespace MessageBox {

std::unique_ptr<QMessageBox> makeBox(const Request& request) {
    // The request's title wins, then the default title, then the application's display name.
    const QString title = !request.title.isEmpty()    ? request.title
                          : !defaultTitle().isEmpty() ? defaultTitle()
                                                      : QApplication::applicationDisplayName();
    auto box = std::make_unique<QMessageBox>(qtIcon(request.icon), title, request.text,
                                             qtButtons(request.buttons), request.owner);
    setJapaneseButtonTexts(*box);
    return box;
}

Answer show(const Request& request) {
    // With a handler no box is made and no input is held; its answer is returned as it is.
    if (handler())
        return handler()(request);
    const auto box = makeBox(request);
    const InputHold::Scope held(InputHold::Reason::OperatorAnswer);
    // Made before exec() shows the box, because the keeper can only take away the size buttons
    // while the window is hidden.
    const ModalKeeper kept(*box);
    return fromQt(box->exec());
}

void setDefaultTitle(const QString& title) {
    defaultTitle() = title;
}

void setHandler(Handler replacement) {
    handler() = std::move(replacement);
}

} // namespace MessageBox
