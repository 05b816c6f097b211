/*
 * Guards and fills the fixed array of fare records behind 1-based row and column numbers.
 * SetFareTableItem takes its record from row(), which checks the range, and passes numeric columns
 * through toInt16; a bad index or value leaves as a FareTableError.
 */
#include "board/FareTable.h"

#include "board/FareTableError.h"

#include <cmath>
#include <limits>

namespace {

// The value as a 16-bit integer, rounding fractions half to even the way the
// system's integer conversion does.
int16_t toInt16(const QVariant& value) {
    bool ok = false;
    double number = 0;
    switch (value.typeId()) {
    case QMetaType::Bool:
        // True becomes -1, not 1.
        return value.toBool() ? -1 : 0;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        number = value.toString().trimmed().toDouble(&ok);
        break;
    default:
        number = value.toDouble(&ok);
        break;
    }
    // Text such as "nan" can parse with ok set, and NaN would pass both range comparisons below.
    if (!ok || !std::isfinite(number))
        throw FareTableError(FareTableError::Kind::TypeMismatch);
    const double rounded = std::nearbyint(number);
    // Tested after rounding: 32767.4 is stored as 32767, but 32767.5 becomes 32768 and overflows.
    if (rounded < std::numeric_limits<int16_t>::min() ||
        rounded > std::numeric_limits<int16_t>::max())
        throw FareTableError(FareTableError::Kind::Overflow);
    return static_cast<int16_t>(rounded);
}

} // namespace

const FareRecord& FareTable::row(int r) const {
    if (r < 1 || r > rowCount)
        throw FareTableError(FareTableError::Kind::Subscript);
    return m_rows[static_cast<size_t>(r - 1)];
}

FareRecord& FareTable::row(int r) {
    return const_cast<FareRecord&>(static_cast<const FareTable&>(*this).row(r));
}

void FareTable::SetFareTableItem(int r, int column, const QVariant& value) {
    FareRecord& record = row(r);
    if (column < 1 || column > lastColumn)
        throw FareTableError(FareTableError::Kind::Subscript);
    // A conversion that throws does so before its assignment, so the old field survives.
    if (column == 1)
        record.StopName = value.toString();
    else if (column == 2)
        record.TicketNumber = toInt16(value);
    else
        record.fare(column - 2) = toInt16(value);
}

void FareTable::ClearFareTable() {
    m_rows.fill(FareRecord{});
}
