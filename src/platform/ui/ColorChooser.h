#pragma once

#include "platform/core/CustomColors.h"

#include <QtGlobal>

class QWidget;

namespace ColorChooser {

// The colour dialog. `color` (0x00BBGGRR) is the colour shown first and, when
// the operator confirms, the colour chosen. The dialog offers the sixteen
// colours of `customColors` as its custom colours and writes them back when
// the operator confirms; the table's last four bytes are carried through
// unchanged and an all-zero table simply offers sixteen black custom colours.
// Returns 1 when a colour was chosen, 0 when cancelled (nothing changes then).
int choose(QWidget* owner, quint32& color, CustomColors& customColors);

} // namespace ColorChooser
