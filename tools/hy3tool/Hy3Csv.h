#pragma once

#include "board/core/FareFile.h"
#include "board/core/FareRecord.h"
#include "board/core/FareTable.h"

#include <QString>
#include <optional>
#include <vector>

// The CSV form of a fare file that people edit: a header row
// "name,ticket,1,2,...,150", then one row a stop. Columns missing on the
// right read as 0.
namespace Hy3Csv {

// The longest row a fare file can need: the longest legal name, every
// character a doubled quote of three UTF-8 bytes at worst, in quotes, then
// the ticket and every column at six characters and a comma, and CRLF.
constexpr qint64 legalRowBytes =
    2 * 3 * qint64(FareFile::legalNameBytes) + 2 + (1 + FareRecord::columnCount) * 7 + 2;
// No more than this of a CSV is read: the header and a full table of such
// rows, with as much again for cells padded with spaces.
constexpr qint64 maxInputBytes = 2 * (FareTable::rowCount + 1) * legalRowBytes;

// Parses UTF-8 CSV text. On failure returns nothing and sets `error` to a
// message that names the line and column.
std::optional<std::vector<FareRecord>> parse(const QString& text, QString* error);

// Writes the records back; parse(write(r)) gives r again.
QString write(const std::vector<FareRecord>& records);

} // namespace Hy3Csv
