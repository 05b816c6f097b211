#pragma once

#include "board/core/FareRecord.h"
#include "board/core/FareTable.h"
#include "board/core/RunState.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

struct FareLoadResult {
    enum class Outcome { Loaded, FileMissing, ZeroCount, SectionBeyondData, OtherError };

    Outcome outcome = Outcome::OtherError;
    QString description; // for OtherError: what went wrong

    bool loaded() const { return outcome == Outcome::Loaded; }
    // The text the route setting shows for this outcome (empty for Loaded).
    QString message() const;
};

// The binary fare data file of a route ("<route>.hy3"): a signed 16-bit
// record count N, then N stop records, each an unsigned 16-bit name length L,
// L bytes of CP932 name, the ticket number and 150 data columns, all 16-bit
// little-endian with no padding.
namespace FareFile {

constexpr int recordFixedBytes = 2 + 2 + 2 * FareRecord::columnCount; // 304 + L
// The longest stop name a route needs: what the stop-name sign can show in
// one pass. Longer names still load; they only count against the cap below.
constexpr int legalNameBytes = 255;
// The largest file a route needs, a full table of such names. No more than
// this is ever read: records that would need more are refused.
constexpr qint64 maxFileBytes =
    2 + qint64(FareTable::rowCount) * (recordFixedBytes + legalNameBytes);

// A folder setting with the separator appended; an empty setting stays
// empty so that file names are relative to the working folder. Backslashes
// of a folder typed the other system's way are separators ("C:\\fares"
// gives "C:/fares/").
QString dataFolder(const QString& folder);

// The route number without leading zeros or sign: "00012" gives "12",
// "00000" and "" give "0".
QString routeBase(const QString& routeText);

// The starting row of a section text: 0 (or empty, or below 1) gives 1,
// anything from 301 up gives 300.
int16_t clampSection(const QString& sectionText);

// The records of a fare file held in memory, or nothing with a description
// in Japanese: a count above the table's 301 rows, a negative count, or
// fewer bytes than the records announce.
std::optional<std::vector<FareRecord>> parse(const QByteArray& bytes, QString* error);

// Reads the record that starts at `at` into `record`; the record must lie
// whole inside `bytes`, as the checks of parse and loadFareFile make sure.
void decodeRecord(QByteArrayView bytes, qsizetype at, FareRecord& record);

// The file form of `records`, or nothing with the row (1-based) and reason
// when a name has no CP932 form or is longer than 65535 bytes.
std::optional<QByteArray> encode(const std::vector<FareRecord>& records, QString* error);

// What the board makes of these bytes as a fare file when the run starts at
// `section`: the same checks, in the same order, as loadFareFile, so a file
// made elsewhere can be judged before it is written.
FareLoadResult judge(const QByteArray& bytes, int16_t section);

} // namespace FareFile

// Reads the fare file at `path` into `table` and sets StopCount and
// StopIndex; `state.Section` must already hold the clamped section. At most
// FareFile::maxFileBytes of it are read; bytes after the last record are
// never looked at, so only records that reach past the cap are refused.
//
// The table and the two counters change together, and only when the whole
// file was read and fits the table: after any other outcome they still
// describe the route that was loaded before, so stepping never reaches rows
// of a file that was not loaded.
FareLoadResult loadFareFile(const QString& path, RunState& state, FareTable& table);
