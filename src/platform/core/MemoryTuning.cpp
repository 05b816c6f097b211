#include "platform/core/MemoryTuning.h"

#include <malloc.h>

namespace MemoryTuning {

void returnLargeBlocksToTheSystem() {
    constexpr int threshold = 128 * 1024; // the library's own starting value
    mallopt(M_MMAP_THRESHOLD, threshold);
}

void fewHeaps() {
    mallopt(M_ARENA_MAX, 2);
}

void giveFreedPagesBack() {
    malloc_trim(0);
}

} // namespace MemoryTuning
