/*
 * Asks for one folder in a Qt file dialog that lists folders only, run through ModalDialog so that
 * input is held meanwhile.
 */
#include "platform/ZevFolderDlg.h"

#include "platform/JapaneseFileColumns.h"
#include "platform/ModalDialog.h"

#include <QFileDialog>

QString ZevFolderDlg(QWidget* owner, const QString& prompt) {
    QFileDialog dialog(owner, prompt);
    JapaneseFileColumns::applyTo(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (ModalDialog::exec(dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}
