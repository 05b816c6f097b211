// Fuzzes the broadcast file reader with arbitrary file contents.

#include "sound/core/BroadcastFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const BroadcastFile::Result result = BroadcastFile::parse(bytes);
    if (result.items.size() != result.lineCount && !result.failedBeforeCounting())
        __builtin_trap(); // one item a counted line, filled or not
    if (result.failure == BroadcastFile::Failure::None && result.failedLine != 0)
        __builtin_trap();
    return 0;
}
