#pragma once

#include <QString>
#include <array>
#include <optional>

// The captions of the forty ticket-number labels for one of the twelve
// numbering schemes. Label 1 may read as "no ticket" (な し, 無 券, ...) or be
// blank; the others count up in full-width digits.
namespace TicketLabels {

constexpr int schemeCount = 12;

// Caption of label n at index n - 1; nothing where the scheme writes no
// caption (the label keeps what it showed), which is every label for a
// scheme outside 0..11.
std::array<std::optional<QString>, 40> captions(int scheme, bool twoDigits);

// A number as the labels write it: full-width digits, at least two with
// `twoDigits` ("０１").
QString fullWidthNumber(int number, bool twoDigits);

} // namespace TicketLabels
