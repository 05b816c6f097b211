#include "platform/ui/ModalKeeper.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QTimer>
#include <QWidget>
#include <xcb/xcb.h>

namespace {

QList<const ModalKeeper*>& keepers() {
    static QList<const ModalKeeper*> active;
    return active;
}

constexpr Qt::WindowFlags sizeButtons = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;

// The X window a mouse button went down in, or 0 for any other event.
xcb_window_t pressedWindow(const QByteArray& eventType, void* message) {
    if (eventType != "xcb_generic_event_t")
        return 0;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_BUTTON_PRESS)
        return 0;
    return reinterpret_cast<const xcb_button_press_event_t*>(event)->event;
}

} // namespace

ModalKeeper::ModalKeeper(QWidget& dialog, QObject* parent) : QObject(parent), m_dialog(&dialog) {
    // Changing the flags of a shown window would hide it; they are set
    // before it is shown.
    if (!dialog.isVisible() && (dialog.windowFlags() & sizeButtons))
        dialog.setWindowFlags(dialog.windowFlags() & ~sizeButtons);
    dialog.installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
    keepers().append(this);
}

ModalKeeper::~ModalKeeper() {
    keepers().removeOne(this);
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool ModalKeeper::innermost() const {
    return !keepers().isEmpty() && keepers().last() == this;
}

// The dialog itself and the windows it opens (a list's drop-down, a menu)
// are its own; every other window of the program is blocked by it.
bool ModalKeeper::isOwnWindow(const QWidget* window) const {
    for (const QWidget* w = window; w; w = w->parentWidget()) {
        if (w == m_dialog)
            return true;
    }
    return false;
}

bool ModalKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_dialog && event->type() == QEvent::WindowStateChange &&
        m_dialog->isMinimized()) {
        // After the window manager has finished iconifying it.
        QTimer::singleShot(0, this, [this] { bringBack(); });
    }
    return false;
}

bool ModalKeeper::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    const xcb_window_t pressed = pressedWindow(eventType, message);
    if (pressed == 0 || !m_dialog || !innermost())
        return false;
    const QWidget* window = QWidget::find(WId(pressed));
    if (window && !isOwnWindow(window))
        QTimer::singleShot(0, this, [this] { bringBack(); });
    return false;
}

void ModalKeeper::bringBack() {
    if (!m_dialog || !m_dialog->isVisible())
        return;
    if (m_dialog->isMinimized())
        m_dialog->setWindowState(m_dialog->windowState() & ~Qt::WindowMinimized);
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}
