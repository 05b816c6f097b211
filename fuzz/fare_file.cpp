// Fuzzes the fare-file loader with arbitrary file contents.

#include "board/FareFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("1.hy3"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(bytes);
    }
    static RunState state;
    static FareTable table;
    for (int16_t section : {1, 2, 300}) {
        state.Section = section;
        const FareLoadResult result = LoadFareFile(path, state, table);
        if (result.loaded() && (state.StopCount < 2 || state.StopCount > FareTable::rowCount))
            __builtin_trap(); // a loaded route always fits the table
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
