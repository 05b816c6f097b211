#include "app/ui/ApplyOptions.h"

#include "board/ui/BoardLook.h"
#include "panel/ui/ControlPanel.h"

namespace {

// Each mode is tested on its own; with no backlight button selected the
// labels turn black.
quint32 labelColorOf(const Options::TicketNumbers& labels, const ControlPanel& panel) {
    quint32 color = 0;
    for (int mode = 0; mode < 3; ++mode) {
        if (panel.backlightSelected(mode))
            color = labels.colors[size_t(mode)];
    }
    return color;
}

} // namespace

void ApplyOptions::apply(const Options& options, BoardWindow& board, ControlPanel& panel) {
    BoardLook::show(options, board, labelColorOf(options.ticketNumbers, panel));
    panel.selectBacklight(panel.backlightIndex());
}
