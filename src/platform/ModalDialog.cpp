/*
 * Runs a dialog modally and returns its result code, either through dialog.exec() or through the
 * driver stored by setDriver; both run with the input hold and the ModalKeeper alive.
 */
#include "platform/ModalDialog.h"

#include "platform/InputHold.h"
#include "platform/ModalKeeper.h"

#include <QDialog>

namespace {

ModalDialog::Driver& driver() {
    static ModalDialog::Driver current;
    return current;
}

} // namespace

namespace ModalDialog {

int exec(QDialog& dialog) {
    const InputHold::Scope held(InputHold::Reason::OperatorAnswer);
    const ModalKeeper kept(dialog);
    if (driver())
        return driver()(dialog);
    return dialog.exec();
}

void setDriver(Driver replacement) {
    driver() = std::move(replacement);
}

} // namespace ModalDialog
