#pragma once

#include <QString>

// Where the stop-name sign stops showing a name that is too long for it.
// A fare file keeps a name whole (up to 65 535 bytes) and the ticket and the
// remote get it whole, but the sign lays out only its first
// StopNameLayout::maxNameBytes CP932 bytes. The editor and hy3tool tell the
// person making the route where that is, and the board says the same on its
// error output when it cuts a name: one limit, told in the same words.
namespace SignCut {

// True when the sign shows less than the whole of `name`.
bool cuts(const QString& name);

// Empty when the sign shows the whole name; otherwise, in Japanese, how many
// bytes the name has and the last characters the sign shows.
QString notice(const QString& name);

} // namespace SignCut
