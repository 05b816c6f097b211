#pragma once

#include "platform/SystemTime.h"

class QWidget;

// The date dialog. It opens on the date held in `date`, or on today when the
// record holds no valid date (callers hand it a zeroed record). When the
// operator confirms, year, month, day and day of the week are written back and
// the result is 1; when cancelled the record stays as it was and the result is 0.
int Call_dlg111(QWidget* owner, SystemTime& date);
