#pragma once

// What this process has used of the machine's memory.
namespace ProcessMemory {

// The peak resident memory so far, in KiB (0 where the system does not say).
long peakRssKiB();

} // namespace ProcessMemory
