// Fuzzes the CSV reader of GTFS-JP feeds and route files: the input read
// from one buffer and again from a device that hands it out a few bytes at
// a time (the first byte says how many) must give the same records, lines
// and failure, and every field it gives must lie within what was read.

#include "route/core/CsvReader.h"
#include "support/TrickleDevice.h"

#include <QBuffer>
#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Read {
    std::vector<std::vector<QByteArray>> records;
    std::vector<int> lines;
    bool failed = false;
    bool operator==(const Read&) const = default;
};

Read readAll(QIODevice& device) {
    CsvReader reader(&device, 4096);
    Read read;
    while (reader.next()) {
        std::vector<QByteArray> fields;
        for (qsizetype i = 0; i < reader.fieldCount(); ++i)
            fields.push_back(reader.field(i).toByteArray());
        if (fields.empty())
            __builtin_trap(); // a record always has a field
        read.records.push_back(std::move(fields));
        read.lines.push_back(reader.line());
    }
    read.failed = !reader.error().isEmpty();
    return read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const qint64 step = 1 + data[0] % 7;
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const Read whole = readAll(buffer);
    TrickleDevice trickle(bytes, step);
    if (!(readAll(trickle) == whole))
        __builtin_trap(); // the records depend on how the bytes arrive
    return 0;
}
