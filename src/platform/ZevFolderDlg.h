#pragma once

#include <QString>

class QWidget;

// Lets the operator choose a folder; `prompt` is shown as the dialog's title.
// Returns the folder as chosen (no separator added or removed), or an empty
// text when the dialog was cancelled.
QString ZevFolderDlg(QWidget* owner, const QString& prompt);
