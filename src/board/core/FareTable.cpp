/*
 * Holds one route's stops and turns file bytes into records only when a row is asked for.
 * takeRecords swaps in the bytes and offsets and resets m_ready; both row overloads and setItem
 * then go through decoded, which fills a row once and marks it. Resetting m_ready is what makes
 * the old rows disappear, since m_rows itself is not wiped.
 */
#include "board/core/FareTable.h"

#include "board/core/FareFile.h"
#include "board/core/FareTableError.h"

#include <algorithm>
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
        return value.toBool() ? -1 : 0;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        number = value.toString().trimmed().toDouble(&ok);
        break;
    default:
        number = value.toDouble(&ok);
        break;
    }
    if (!ok || !std::isfinite(number))
        throw FareTableError(FareTableError::Kind::TypeMismatch);
    // Rounding comes before the range check: 32767.4 becomes 32767 and fits, while 32767.5 becomes
    // 32768 and overflows.
    const double rounded = std::nearbyint(number);
    if (rounded < std::numeric_limits<int16_t>::min() ||
        rounded > std::numeric_limits<int16_t>::max())
        throw FareTableError(FareTableError::Kind::Overflow);
    return static_cast<int16_t>(rounded);
}

} // namespace

const FareRecord& FareTable::row(int r) const {
    return decoded(r);
}

FareRecord& FareTable::row(int r) {
    return decoded(r);
}

FareRecord& FareTable::decoded(int r) const {
    if (r < 1 || r > rowCount)
        throw FareTableError(FareTableError::Kind::Subscript);
    const auto k = static_cast<size_t>(r - 1);
    FareRecord& record = m_rows[k];
    if (!m_ready[k]) {
        if (r <= m_fileRows)
            FareFile::decodeRecord(m_file, m_offsets[k], record);
        else
            record = FareRecord{};
        // Marked only after the fill, so a decode that throws leaves the row to be tried again.
        m_ready[k] = true;
    }
    return record;
}

void FareTable::setItem(int r, int column, const QVariant& value) {
    // Fetching the row first decodes it, so a later first read cannot overwrite the stored field
    // with the file's value. toInt16 throws before anything is assigned.
    FareRecord& record = row(r);
    if (column < 1 || column > lastColumn)
        throw FareTableError(FareTableError::Kind::Subscript);
    if (column == 1)
        record.StopName = value.toString();
    else if (column == 2)
        record.TicketNumber = toInt16(value);
    else
        record.fare(column - 2) = toInt16(value);
}

void FareTable::ClearFareTable() {
    // The bytes stay, no longer read, for the next load to reuse.
    m_fileRows = 0;
    m_ready.reset();
}

void FareTable::takeRecords(QByteArray& file, const RecordOffsets& offsets, int count) {
    m_file.swap(file);
    std::copy_n(offsets.begin(), count, m_offsets.begin());
    m_fileRows = count;
    m_ready.reset();
}

void FareTable::swap(FareTable& other) noexcept {
    m_file.swap(other.m_file);
    std::swap(m_offsets, other.m_offsets);
    std::swap(m_fileRows, other.m_fileRows);
    m_rows.swap(other.m_rows);
    std::swap(m_ready, other.m_ready);
}
