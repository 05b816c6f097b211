/*
 * Runs a dialog modally, or hands it to the installed driver.
 */
#include "platform/ui/ModalDialog.h"

#include "platform/core/InputHold.h"
#include "platform/ui/ModalKeeper.h"

#include <QDialog>

namespace {

ModalDialog::Driver& driver() {
    static ModalDialog::Driver current;
    return current;
}

} // namespace

namespace ModalDialog {

int exec(QDialog& dialog) {
    // Both guards cover the driver too, and end before the caller goes on with the result.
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
