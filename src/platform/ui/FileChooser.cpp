/*
 * Runs Qt's file dialog modally for a file or a folder and hands back the first selected path.
 * Cancelling yields an empty string, which is how callers tell it from a choice.
 */
#include "platform/ui/FileChooser.h"

#include "platform/core/FileChooserFilter.h"
#include "platform/ui/JapaneseFileColumns.h"
#include "platform/ui/ModalDialog.h"

#include <QFileDialog>

QString FileChooser::chooseFile(QWidget* owner, const QString& filter, const QString& initial,
                                const QString& title) {
    QFileDialog dialog(owner, title);
    JapaneseFileColumns::applyTo(dialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList filters = FileChooserFilter::toNameFilters(filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // An empty initial path is skipped, leaving the dialog's own starting folder and no
    // preselected name.
    if (!initial.isEmpty())
        dialog.selectFile(initial);
    if (ModalDialog::exec(dialog) != QDialog::Accepted)
        return {};
    // value(0) returns an empty string for an empty list, where indexing would be invalid.
    return dialog.selectedFiles().value(0);
}

QString FileChooser::chooseFolder(QWidget* owner, const QString& prompt) {
    QFileDialog dialog(owner, prompt);
    JapaneseFileColumns::applyTo(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (ModalDialog::exec(dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}
