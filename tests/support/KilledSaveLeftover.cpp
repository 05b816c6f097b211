/*
 * Makes a stray temporary file that looks old: its name carries the id of an ended process and its
 * times lie an hour back.
 */
#include "support/KilledSaveLeftover.h"

#include "platform/core/TemporaryName.h"
#include "support/TempDir.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

qint64 endedProcessId() {
    // The child leaves by _exit, so the test's exit handlers and buffered output do not run twice;
    // waitpid then reaps it, or it would linger as a zombie.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

bool setChangedAnHourAgo(const QString& path) {
    timespec times[2]{};
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    // With AT_SYMLINK_NOFOLLOW a link is dated itself, not its target.
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) ==
           0;
}

QString writeKilledSaveLeftover(const TempDir& dir, const QString& fileName) {
    const QString name = fileName + QLatin1String(TemporaryName::marker) +
                         QString::number(endedProcessId()) + QStringLiteral("-XyZ4bc");
    const QString path = dir.write(name, "left over");
    setChangedAnHourAgo(path);
    return path;
}
