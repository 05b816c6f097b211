/*
 * Opens files by path and turns a failure into an Outcome that holds its kind and, where there is
 * one, an errno. read() and isRegularOrMissing() both go through open(), which gets its descriptor
 * from openRegular(), so the same checks hold for all three. reason() turns an Outcome into text
 * and uses the cap for TooLarge alone.
 */
#include "platform/core/OutsideFile.h"

#include "platform/core/CappedRead.h"
#include "platform/core/ErrorText.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OutsideFile {

namespace {

Outcome failed(Failure failure, int error) {
    return Outcome{failure, error};
}

Outcome openFailure(int error) {
    // ENOTDIR means that a part of the path before the last is no folder, so nothing can exist
    // there: with a plain file a.txt, "a.txt/b" counts as missing.
    return failed(error == ENOENT || error == ENOTDIR ? Failure::Missing : Failure::CannotOpen,
                  error);
}

// The descriptor of a regular file at `path`, opened without waiting on it
// and then made blocking again for its reads; -1 with `outcome` set.
int openRegular(const QString& path, Outcome& outcome) {
    // The system cuts a name at its NUL, which would open another file.
    if (!canName(path)) {
        outcome = failed(Failure::Missing, ENOENT);
        return -1;
    }
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        outcome = openFailure(errno);
        return -1;
    }
    struct stat info {};
    // Asked of the open descriptor, not of the path, so the file checked is the one read later,
    // even if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        outcome = failed(Failure::CannotOpen, errno);
    } else if (!S_ISREG(info.st_mode)) {
        outcome = failed(Failure::NotRegular, S_ISDIR(info.st_mode) ? EISDIR : 0);
    } else {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0)
            return fd;
        outcome = failed(Failure::CannotOpen, errno);
    }
    ::close(fd);
    return -1;
}

} // namespace

bool canName(const QString& text) {
    return !text.isEmpty() && !text.contains(QChar(u'\0'));
}

Outcome open(const QString& path, QFile& file) {
    Outcome outcome;
    const int fd = openRegular(path, outcome);
    if (fd < 0)
        return outcome;
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failed(Failure::CannotOpen, 0);
    }
    return {};
}

Outcome read(const QString& path, qint64 cap, QByteArray& bytes) {
    QFile file;
    const Outcome opened = open(path, file);
    if (!opened.ok()) {
        bytes.clear();
        return opened;
    }
    bool beyondCap = false;
    // Cleared so that an errno left by an earlier call is not reported; if it stays 0, reason()
    // falls back to the read error.
    errno = 0;
    if (!CappedRead::readUpTo(file, cap, bytes, &beyondCap))
        return failed(Failure::CannotRead, errno);
    if (beyondCap) {
        bytes.clear();
        return failed(Failure::TooLarge, 0);
    }
    return {};
}

bool isRegularOrMissing(const QString& path) {
    QFile file;
    // A file that exists but cannot be opened gives false, as a folder does.
    const Failure failure = open(path, file).failure;
    return failure == Failure::None || failure == Failure::Missing;
}

QString reason(const Outcome& outcome, qint64 cap) {
    switch (outcome.failure) {
    case Failure::None:
        return {};
    case Failure::NotRegular:
        if (outcome.error == EISDIR)
            return ErrorText::fileReason(EISDIR);
        return QStringLiteral("通常のファイルではありません");
    case Failure::TooLarge:
        return QStringLiteral("ファイルが大きすぎます（%1 まで）").arg(CappedRead::capText(cap));
    case Failure::Missing:
    case Failure::CannotOpen:
    case Failure::CannotRead:
        break;
    }
    if (outcome.error != 0)
        return ErrorText::fileReason(outcome.error);
    return ErrorText::fileReason(outcome.failure == Failure::CannotRead ? QFileDevice::ReadError
                                                                        : QFileDevice::OpenError);
}

} // namespace OutsideFile
