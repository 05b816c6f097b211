#pragma once

#include <QString>

class QWidget;

// Lets the operator choose one existing file. `filter` is the NUL-separated
// description/pattern list (see FileDlgFilter); `flags` is reserved and 0.
// Returns the chosen path, or an empty text when the dialog was cancelled.
QString ZevFileDlg(QWidget* owner, int flags, const QString& filter, const QString& initial,
                   const QString& title);
