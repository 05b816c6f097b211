// Fuzzes the broadcast file as the route setting reaches it: found in its
// folder under a name of another letter case, read with its size cap, and
// parsed.

#include "FuzzInput.h"
#include "sound/core/BroadcastFile.h"

#include <QFileInfo>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = writeFuzzInput(QStringLiteral("12TP.CSV"), data, size);
    if (path.isEmpty())
        return 0;
    const QString found = BroadcastFile::find(QFileInfo(path).path(), QStringLiteral("12"));
    if (found.isEmpty())
        __builtin_trap(); // the file is there, in another case
    const BroadcastFile::Result result = BroadcastFile::read(found);
    if (result.failure == BroadcastFile::Failure::Missing ||
        result.failure == BroadcastFile::Failure::TooLarge)
        __builtin_trap(); // every input here is a readable file within the cap
    if (result.items.size() != result.lineCount)
        __builtin_trap();
    return 0;
}
