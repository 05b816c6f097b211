#pragma once

#include "board/core/FareRecord.h"

#include <QByteArray>
#include <QVariant>
#include <array>
#include <bitset>
#include <vector>

// The stops of the route that was set last: rows 1..301 in file order. Rows
// beyond the loaded route hold cleared values (empty name, zeros).
//
// A route read from a fare file keeps the file's bytes, and a row is decoded
// from them (its CP932 name, ticket number and fares) the first time it is
// asked for: a route change costs one read of the file, and the board only
// ever looks at the stops it shows. Reading a row may therefore write the
// table; it is used from one thread at a time.
class FareTable {
public:
    static constexpr int rowCount = 301;
    // Columns as the fare file numbers them: 1 the name, 2 the ticket number,
    // 3..152 Fares(1..150).
    static constexpr int lastColumn = FareRecord::columnCount + 2;

    // Where each record starts in a fare file's bytes; the first ones are set.
    using RecordOffsets = std::array<qint32, rowCount>;

    // Row 1..301; anything else throws FareTableError(Subscript).
    const FareRecord& row(int r) const;
    FareRecord& row(int r);

    // Stores one field of one row. Throws FareTableError: Subscript for a row
    // outside 1..301 or a column outside 1..152, Overflow for a number that
    // does not fit 16 bits, TypeMismatch for a value that is not a number.
    // A failed call changes nothing.
    void setItem(int row, int column, const QVariant& value);

    // Every row: empty name, ticket number 0, all fares 0.
    void ClearFareTable();

    // Rows 1..count become the records of a fare file's bytes `file` that
    // start at `offsets` (each already checked to lie whole inside it); the
    // other rows are cleared. The bytes are taken, not copied: `file` gets
    // the table's previous buffer back, for the next read to reuse.
    void takeRecords(QByteArray& file, const RecordOffsets& offsets, int count);

    // Exchanges the routes with `other`: a route read aside becomes the
    // current one without copying its rows.
    void swap(FareTable& other) noexcept;

private:
    FareRecord& decoded(int r) const;

    QByteArray m_file;
    RecordOffsets m_offsets{};
    int m_fileRows = 0; // rows 1..m_fileRows come from m_file
    // A row is filled from the file, or cleared, on first use after a load.
    mutable std::vector<FareRecord> m_rows = std::vector<FareRecord>(rowCount);
    mutable std::bitset<rowCount> m_ready;
};
