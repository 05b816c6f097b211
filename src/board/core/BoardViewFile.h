#pragma once

#include "board/core/BoardView.h"

#include <QString>

// The board's size, full screen and always-on-top choice, kept in a small
// file of their own (fareboard.conf beside the settings file), so the
// settings file's layout stays as it always was.
namespace BoardViewFile {

// What the file holds; the defaults (x1, windowed, not on top) for what it
// lacks or when there is no file.
BoardView load(const QString& file);
// False when the file cannot be written.
bool save(const QString& file, const BoardView& view);

} // namespace BoardViewFile
