#pragma once

#include <QDate>
#include <QDateTime>

// The date and time as the program reads them: the clock cells, the ticket
// date, the options' first fixed date, the date dialog and the version box
// all ask here, so a test fixes the moment instead of racing the wall clock
// (a comparison with today fails across midnight). Read and set on the
// window thread only.
namespace Clock {

QDateTime now();
QDate today();

// Fixes the clock at `moment`; an invalid moment lets it follow the system
// clock again.
void setFixed(const QDateTime& moment);

} // namespace Clock
