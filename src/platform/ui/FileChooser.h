#pragma once

#include <QString>

class QWidget;

namespace FileChooser {

// Lets the operator choose one existing file. `filter` is the NUL-separated
// description/pattern list (see FileChooserFilter).
// Returns the chosen path, or an empty text when the dialog was cancelled.
QString chooseFile(QWidget* owner, const QString& filter, const QString& initial,
                   const QString& title);

// Lets the operator choose a folder; `prompt` is shown as the dialog's title.
// Returns the folder as chosen (no separator added or removed), or an empty
// text when the dialog was cancelled.
QString chooseFolder(QWidget* owner, const QString& prompt);

} // namespace FileChooser
