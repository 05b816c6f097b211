// Fuzzes the CSV reader of GTFS-JP feeds and route files: the input read
// from one buffer and again from a device that hands it out a few bytes at
// a time (the first byte says how many) must give the same records, lines
// and failure, and every field it gives must lie within what was read.

#include "route/core/CsvReader.h"

#include <QBuffer>
#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class TrickleDevice : public QIODevice {
public:
    TrickleDevice(QByteArray bytes, qint64 step) : m_bytes(std::move(bytes)), m_step(step) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = std::min({maxSize, m_step, m_bytes.size() - m_at});
        std::memcpy(data, m_bytes.constData() + m_at, size_t(n));
        m_at += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_step;
    qint64 m_at = 0;
};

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
