/*
 * Clamps a mode index to 0..2 before it picks a colour.
 */
#include "board/core/Backlight.h"

int Backlight::mode(int index) {
    return qBound(0, index, 2);
}

quint32 Backlight::labelColor(int index, const Options::TicketNumbers& labels) {
    return labels.colors[size_t(mode(index))];
}
