#include "platform/MessageBox.h"

#include "platform/InputHold.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

MessageBox::Handler& handler() {
    static MessageBox::Handler current;
    return current;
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
    case MessageBox::Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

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
// gives "はい(&Y)" or nothing at all; the guides promise these.
void setJapaneseButtonTexts(QMessageBox& box) {
    const std::pair<QMessageBox::StandardButton, const char*> texts[] = {
        {QMessageBox::Yes, "はい"},
        {QMessageBox::No, "いいえ"},
        {QMessageBox::Ok, "OK"},
        {QMessageBox::Cancel, "キャンセル"},
    };
    for (const auto& [button, text] : texts) {
        if (QAbstractButton* shown = box.button(button))
            shown->setText(QString::fromUtf8(text));
    }
}

} // namespace

namespace MessageBox {

std::unique_ptr<QMessageBox> makeBox(const Request& request) {
    const QString title =
        request.title.isEmpty() ? QApplication::applicationDisplayName() : request.title;
    auto box = std::make_unique<QMessageBox>(qtIcon(request.icon), title, request.text,
                                             qtButtons(request.buttons), request.owner);
    setJapaneseButtonTexts(*box);
    return box;
}

Answer show(const Request& request) {
    if (handler())
        return handler()(request);
    const auto box = makeBox(request);
    const InputHold::Scope held;
    return fromQt(box->exec());
}

void post(const Request& request) {
    if (handler()) {
        handler()(request);
        return;
    }
    QMessageBox* box = makeBox(request).release();
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void setHandler(Handler replacement) {
    handler() = std::move(replacement);
}

} // namespace MessageBox
