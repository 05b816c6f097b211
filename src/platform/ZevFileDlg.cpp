/*
 * Asks for one existing file in a Qt file dialog, run through ModalDialog so that input is held
 * meanwhile, and returns its path.
 */
#include "platform/ZevFileDlg.h"

#include "platform/FileDlgFilter.h"
#include "platform/JapaneseFileColumns.h"
#include "platform/ModalDialog.h"

#include <QFileDialog>

QString ZevFileDlg(QWidget* owner, int flags, const QString& filter, const QString& initial,
                   const QString& title) {
    Q_UNUSED(flags);
    QFileDialog dialog(owner, title);
    JapaneseFileColumns::applyTo(dialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList filters = FileDlgFilter::toNameFilters(filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!initial.isEmpty())
        dialog.selectFile(initial);
    if (ModalDialog::exec(dialog) != QDialog::Accepted)
        return {};
    // value(0) gives an empty text instead of failing if the selection is empty.
    return dialog.selectedFiles().value(0);
}
