#pragma once

#include <QString>

class QWidget;

// The version box: shows `text` (lines separated by CR LF) with an "OK"
// button, modally over `owner`. `kind` is 1, the only box there is.
// Returns when the box is closed; the result is the dialog's own.
int Call_dlg110(QWidget* owner, int kind, const QString& text);
