/*
 * Finds a stop's announcement by counting the items whose advance flag is 1.
 */
#include "sound/core/StopAnnouncement.h"

#include <algorithm>

namespace StopAnnouncement {

int itemFor(const QVector<BroadcastItem>& items, int count, int row) {
    if (row < 2)
        return 0;
    const int last = std::min(count, int(items.size()));
    int moves = 0;
    // Row 3 with flags 1, 0, 1 gives item 3.
    for (int index = 1; index <= last; ++index) {
        if (items[index - 1].AdvanceFlag == 1 && ++moves == row - 1)
            return index;
    }
    return 0;
}

} // namespace StopAnnouncement
