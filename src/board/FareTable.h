#pragma once

#include "board/FareRecord.h"

#include <QVariant>
#include <array>

// The stops of the route that was set last: rows 1..301 in file order. Rows
// beyond the loaded route hold cleared values (empty name, zeros).
class FareTable {
public:
    static constexpr int rowCount = 301;
    // Columns as the fare file numbers them: 1 the name, 2 the ticket number,
    // 3..152 Fares(1..150).
    static constexpr int lastColumn = FareRecord::columnCount + 2;

    // Row 1..301; anything else throws FareTableError(Subscript).
    const FareRecord& row(int r) const;
    FareRecord& row(int r);

    // Stores one field of one row. Throws FareTableError: Subscript for a row
    // outside 1..301 or a column outside 1..152, Overflow for a number that
    // does not fit 16 bits, TypeMismatch for a value that is not a number.
    // A failed call changes nothing.
    void SetFareTableItem(int row, int column, const QVariant& value);

    // Every row: empty name, ticket number 0, all fares 0.
    void ClearFareTable();

    // Exchanges the rows with `other` in place: a route read aside becomes
    // the current one without a second table on the stack.
    void swap(FareTable& other) noexcept { m_rows.swap(other.m_rows); }

private:
    std::array<FareRecord, rowCount> m_rows{};
};
