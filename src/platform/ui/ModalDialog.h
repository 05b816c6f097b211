#pragma once

#include <functional>

class QDialog;

// Runs modal dialogs of the program. Tests install a driver that fills in
// the dialog and returns its result instead of waiting for a person.
namespace ModalDialog {

using Driver = std::function<int(QDialog&)>;

// QDialog::exec(), or the test's driver when one is installed.
int exec(QDialog& dialog);

// An empty driver restores the real modal loop.
void setDriver(Driver driver);

} // namespace ModalDialog
