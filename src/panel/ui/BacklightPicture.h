#pragma once

#include "settings/core/Options.h"

#include <QString>

class BoardWindow;

// The picture of a backlight mode (see Backlight) behind the board.
namespace BacklightPicture {

// Puts the mode's picture behind the board: its user panel when "個別に設定
// する" and "ユーザーパネル" are chosen (a file that is not there changes
// nothing), else the built-in picture of the mode. Returns 0, or the error
// number of a user panel that could not be read (the picture then stays);
// `detail` then gets a further line for the error box, or stays empty.
int apply(int index, const Options::PanelPictures& pictures, BoardWindow& board,
          QString* detail = nullptr);

} // namespace BacklightPicture
