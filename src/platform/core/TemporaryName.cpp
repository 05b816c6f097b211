#include "platform/core/TemporaryName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Taken while the program loads, before anything of it can write a file:
// a temporary changed earlier cannot be a save of this process.
const timespec processStart = [] {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}();

bool isBeforeProcessStart(const timespec& time) {
    return time.tv_sec < processStart.tv_sec ||
           (time.tv_sec == processStart.tv_sec && time.tv_nsec < processStart.tv_nsec);
}

// Another process with that id still runs (it may be another board saving
// now); a process we may not signal still runs too.
bool isRunningElsewhere(qint64 pid) {
    if (pid <= 0 || pid == qint64(::getpid()))
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

QString randomPart() {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString part;
    for (int i = 0; i < 6; ++i)
        part += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return part;
}

// A leftover made by a process that has ended before this one began.
bool isLeftover(const QString& path, qint64 pid) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    return isBeforeProcessStart(info.st_mtim) && !isRunningElsewhere(pid);
}

int removeLeftoversBeside(const QFileInfo& place) {
    if (place.fileName().isEmpty())
        return 0;
    QDir folder = place.absoluteDir();
    const QStringList names = folder.entryList(
        {place.fileName() + QLatin1String(TemporaryName::marker) + QLatin1Char('*')},
        QDir::Files | QDir::Hidden | QDir::System);
    int removed = 0;
    for (const QString& name : names) {
        qint64 pid = 0;
        if (TemporaryName::isTemporaryOf(name, place.fileName(), &pid) &&
            isLeftover(folder.filePath(name), pid) && folder.remove(name))
            ++removed;
    }
    return removed;
}

} // namespace

namespace TemporaryName {

QString replacedFile(const QString& file) {
    const QFileInfo info(file);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    // Through every link of a chain; a link to nothing yet names its file.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

Temporary create(const QString& file) {
    Temporary made;
    made.target = replacedFile(file);
    struct stat info {};
    const bool exists = ::stat(QFile::encodeName(made.target).constData(), &info) == 0;
    const QString prefix =
        made.target + QLatin1String(marker) + QString::number(::getpid()) + QLatin1Char('-');
    for (int attempt = 0; attempt < 100; ++attempt) {
        made.path = prefix + randomPart();
        made.fd = ::open(QFile::encodeName(made.path).constData(),
                         O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (made.fd >= 0 || errno != EEXIST)
            break;
    }
    if (made.fd >= 0 && exists && ::fchmod(made.fd, info.st_mode & 07777) != 0) {
        const int error = errno;
        ::close(made.fd);
        ::unlink(QFile::encodeName(made.path).constData());
        made.fd = -1;
        errno = error;
    }
    return made;
}

bool isTemporaryOf(const QString& name, const QString& fileName, qint64* pid) {
    static const QRegularExpression tail(QStringLiteral("^([1-9][0-9]{0,9})-[A-Za-z0-9]{6}$"));
    const QString head = fileName + QLatin1String(marker);
    if (fileName.isEmpty() || !name.startsWith(head))
        return false;
    const QRegularExpressionMatch match = tail.match(QStringView(name).mid(head.size()));
    if (!match.hasMatch())
        return false;
    if (pid)
        *pid = match.captured(1).toLongLong();
    return true;
}

int removeLeftovers(const QString& file) {
    const QFileInfo place(file);
    int removed = removeLeftoversBeside(place);
    if (place.isSymLink())
        removed += removeLeftoversBeside(QFileInfo(replacedFile(file)));
    return removed;
}

} // namespace TemporaryName
