#include "platform/core/MemoryTuning.h"

#include <malloc.h>

namespace MemoryTuning {

void returnLargeBlocksToTheSystem() {
    constexpr int threshold = 128 * 1024; // the library's own starting value
    mallopt(M_MMAP_THRESHOLD, threshold);
}

void giveFreedPagesBack() {
    malloc_trim(0);
}

} // namespace MemoryTuning
