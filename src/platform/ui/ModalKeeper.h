#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

class QWidget;

// Keeps a modal window of the program within the operator's reach while it
// runs. The windows it blocks cannot be used until it is answered, so it
// must never be lost: a window manager that iconifies it anyway (its
// title-bar button, a key binding) sees it come straight back, and a click
// on a blocked window brings it to the front with the focus. It offers no
// minimise or maximise button of its own. Only the innermost of nested
// modal windows is brought back.
class ModalKeeper : public QObject, public QAbstractNativeEventFilter {
public:
    // A keeper of a dialog that outlives the call opening it (QDialog::open)
    // has the dialog as `parent`.
    explicit ModalKeeper(QWidget& dialog, QObject* parent = nullptr);
    ~ModalKeeper() override;
    ModalKeeper(const ModalKeeper&) = delete;
    ModalKeeper& operator=(const ModalKeeper&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool innermost() const;
    bool isOwnWindow(const QWidget* window) const;
    void bringBack();

    QPointer<QWidget> m_dialog;
};
