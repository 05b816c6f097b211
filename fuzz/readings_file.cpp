// Fuzzes the route editor's reading dictionary through a write → read: the
// entries of a readings.csv (the first part of the input, see fuzzParts)
// and cells typed into the editor's 読み辞書 table (the second part, the
// cells split at NUL bytes, written form then reading). Every entry the
// voice can use must read back as it was written, in order, and nothing
// else.

#include "FuzzInput.h"
#include "ReadingsModel.h"
#include "RouteDocument.h"

#include <QStringDecoder>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QByteArray> parts = fuzzParts(data, size, 2);
    RouteDocument document;
    ReadingsModel table(document);
    QVector<ReadingDictionary::Entry> entries =
        ReadingDictionary::entriesOf(parts[0], QStringLiteral("readings.csv"));
    for (const ReadingDictionary::Entry& entry : entries) {
        if (!ReadingDictionary::entryProblem(entry).isEmpty())
            __builtin_trap(); // the reader kept an entry it should have refused
    }

    // Typed cells, at most a screenful of rows; a cell may begin with U+FEFF.
    const auto text = [](const QByteArray& bytes) -> QString {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        return decoder(bytes);
    };
    const QList<QByteArray> cells = parts[1].split('\0');
    for (qsizetype i = 0; i + 1 < cells.size() && i < 64; i += 2) {
        const int row = document.readingCount();
        document.insertReading(row);
        table.setData(table.index(row, ReadingsModel::WrittenColumn), text(cells[i]), Qt::EditRole);
        table.setData(table.index(row, ReadingsModel::ReadingColumn), text(cells[i + 1]),
                      Qt::EditRole);
    }
    // What is saved is what the table holds; an entry marked as faulty is
    // reported on the next open, one line each, and is not expected back.
    QVector<ReadingDictionary::Entry> saved = entries;
    qsizetype faulty = 0;
    for (const ReadingDictionary::Entry& entry : document.state().readings) {
        saved.append(entry);
        if (ReadingDictionary::entryProblem(entry).isEmpty())
            entries.append(entry);
        else
            ++faulty;
    }
    QStringList problems;
    const QVector<ReadingDictionary::Entry> back = ReadingDictionary::entriesOf(
        ReadingDictionary::write(saved), QStringLiteral("readings.csv"), &problems);
    if (back != entries || problems.size() != faulty)
        __builtin_trap();
    return 0;
}
