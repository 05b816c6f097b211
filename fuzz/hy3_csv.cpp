// Fuzzes hy3tool's CSV → fare file → CSV: text that `hy3tool build` takes
// must make a fare file the board loads, whose `hy3tool dump` reads back as
// the same stops; text it refuses must be refused with a reason.

#include "Hy3Csv.h"
#include "board/core/FareFile.h"
#include "route/core/RouteCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const auto records = Hy3Csv::parse(text, &error);
    if (!records) {
        if (error.isEmpty())
            __builtin_trap();
        return 0;
    }
    if (!RouteCheck::stops(*records).empty())
        return 0; // build names each problem and writes nothing
    const auto bytes = FareFile::encode(*records, &error);
    if (!bytes) {
        if (error.isEmpty())
            __builtin_trap();
        return 0;
    }
    if (!FareFile::judge(*bytes, 1).loaded())
        __builtin_trap(); // the checks passed, yet the board refuses the file
    const auto read = FareFile::parse(*bytes, &error);
    if (!read || *read != *records)
        __builtin_trap(); // the fare file does not hold what the CSV said
    const auto again = Hy3Csv::parse(Hy3Csv::write(*read), &error);
    if (!again || *again != *records)
        __builtin_trap(); // the dump does not read back as the same stops
    return 0;
}
