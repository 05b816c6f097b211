#pragma once

#include "board/FareRecord.h"

#include <QString>
#include <optional>
#include <vector>

// The CSV form of a fare file that people edit: a header row
// "name,ticket,1,2,...,150", then one row a stop. Columns missing on the
// right read as 0.
namespace Hy3Csv {

// Parses UTF-8 CSV text. On failure returns nothing and sets `error` to a
// message that names the line and column.
std::optional<std::vector<FareRecord>> parse(const QString& text, QString* error);

// Writes the records back; parse(write(r)) gives r again.
QString write(const std::vector<FareRecord>& records);

} // namespace Hy3Csv
