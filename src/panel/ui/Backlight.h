#pragma once

#include "settings/core/Options.h"

#include <QString>

#include <QtGlobal>

class Form1;

// The three backlight modes (0 OFF, 1 ON1, 2 ON2): a panel picture behind
// the fare board and a colour of its ticket-number labels, both chosen on
// the options page "パネルと整理券番号表示".
namespace Backlight {

// A mode index as the backlight handler takes it: anything above 1 is ON2.
int mode(int index);

// Puts the mode's picture behind the board: its user panel when "個別に設定
// する" and "ユーザーパネル" are chosen (a file that is not there changes
// nothing), else the built-in picture of the mode. Returns 0, or the error
// number of a user panel that could not be read (the picture then stays);
// `detail` then gets a further line for the error box, or stays empty.
int applyPicture(int index, const Options::PanelPictures& pictures, Form1& board,
                 QString* detail = nullptr);

// The label colour of the mode.
quint32 labelColor(int index, const Options::TicketNumbers& labels);

} // namespace Backlight
