// Fuzzes the fare-file loader with arbitrary file contents.

#include "FuzzInput.h"
#include "board/core/FareFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = writeFuzzInput(QStringLiteral("1.hy3"), data, size);
    if (path.isEmpty())
        return 0;
    static RunState state;
    static FareTable table;
    for (int16_t section : {1, 2, 300}) {
        state.Section = section;
        const FareLoadResult result = loadFareFile(path, state, table);
        if (result.loaded() && (state.StopCount < 2 || state.StopCount > FareTable::rowCount))
            __builtin_trap(); // a loaded route always fits the table
        // Rows are decoded from the kept bytes when first read.
        for (int r = 1; r <= FareTable::rowCount; ++r)
            (void)table.row(r);
        (void)result.message();
    }
    // The in-memory reader and the writer agree on whatever it accepts.
    QString error;
    if (const auto records = FareFile::parse(bytes, &error)) {
        if (const auto again = FareFile::encode(*records, &error)) {
            const auto back = FareFile::parse(*again, &error);
            if (!back || back->size() != records->size())
                __builtin_trap();
        }
    }
    return 0;
}
