#pragma once

#include <QString>

class TempDir;

// The id of a process that has ended.
qint64 endedProcessId();

// Sets a file's (or link's) last change an hour back, before the test began.
bool setChangedAnHourAgo(const QString& path);

// Writes, beside `fileName` in `dir`, the temporary file a save of it that
// was killed before this test started would have left; returns its path.
QString writeKilledSaveLeftover(const TempDir& dir, const QString& fileName);
