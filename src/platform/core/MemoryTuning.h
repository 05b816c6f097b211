#pragma once

// The program runs for hours and keeps allocating and freeing large blocks
// (decoded sounds, synthesised speech). By default the C library raises its
// threshold for giving such blocks their own mapping each time one is freed,
// so later ones come from the heap, which then only grows. Fixing the
// threshold returns every large block to the system when it is freed.
namespace MemoryTuning {

void returnLargeBlocksToTheSystem();

// The C library gives every thread that allocates a heap of its own, up to
// eight a core; each keeps the pages it once wrote. The board's threads
// (audio, decoding, speech, the display's events) allocate little and
// seldom at once: two heaps serve them all.
void fewHeaps();

// Returns the free pages inside every thread's heap to the system, not
// only those at a heap's end. A thread that frees much at once and then
// waits calls it.
void giveFreedPagesBack();

} // namespace MemoryTuning
