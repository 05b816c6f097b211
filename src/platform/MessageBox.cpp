/*
 * Shows message boxes described by a Request: qtIcon and qtButtons turn the request into Qt's
 * values, and fromQt turns the pressed button back into an Answer. show waits in a local event
 * loop for that answer, while post opens the box and returns at once. Both look first for a
 * handler stored by setHandler, which then takes the request in place of a real box.
 */
#include "platform/MessageBox.h"

#include "platform/InputHold.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// Built on first call, so it does not depend on the initialization order of other source files. An
// empty handler means real boxes.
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
    case MessageBox::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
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

} // namespace

namespace MessageBox {

Answer show(const Request& request) {
    if (handler())
        return handler()(request);
    const QString title =
        request.title.isEmpty() ? QApplication::applicationDisplayName() : request.title;
    QMessageBox box(qtIcon(request.icon), title, request.text, qtButtons(request.buttons),
                    request.owner);
    // Held only around exec(), whose local event loop would otherwise let remote calls run nested
    // inside it.
    const InputHold::Scope held;
    return fromQt(box.exec());
}

void post(const Request& request) {
    if (handler()) {
        // Nobody waits for a posted box, so the handler's answer is dropped.
        handler()(request);
        return;
    }
    const QString title =
        request.title.isEmpty() ? QApplication::applicationDisplayName() : request.title;
    auto* box = new QMessageBox(qtIcon(request.icon), title, request.text,
                                qtButtons(request.buttons), request.owner);
    // No code here keeps the pointer, so the box has to free itself once it is closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void setHandler(Handler replacement) {
    handler() = std::move(replacement);
}

} // namespace MessageBox
