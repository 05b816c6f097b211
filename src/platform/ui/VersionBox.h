#pragma once

#include <QString>

class QWidget;

namespace VersionBox {

// The version box: shows `text` (lines separated by CR LF) with an "OK"
// button, modally over `owner`.
// Returns when the box is closed; the result is the dialog's own.
int show(QWidget* owner, const QString& text);

} // namespace VersionBox
