#include "platform/core/WholeFile.h"

#include "platform/core/ErrorText.h"
#include "platform/core/OutsideFile.h"
#include "platform/core/TemporaryName.h"

#include <QFile>
#include <cerrno>
#include <unistd.h>

namespace WholeFile {

int writeAll(int fd, const QByteArray& bytes, qint64 offset) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done),
                                   off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        done += n;
    }
    return 0;
}

int replace(const QString& path, const QByteArray& bytes) {
    // The new bytes go into a temporary of ours beside the file, reach the
    // disk, and only then take the file's place. A save killed on the way
    // leaves that temporary, under a name the next start knows as ours.
    const TemporaryName::Temporary temporary = TemporaryName::create(path);
    if (temporary.fd < 0)
        return errno;
    const QByteArray temporaryName = QFile::encodeName(temporary.path);
    int error = writeAll(temporary.fd, bytes);
    if (error == 0 && ::fsync(temporary.fd) != 0)
        error = errno;
    if (::close(temporary.fd) != 0 && error == 0)
        error = errno;
    if (error == 0 &&
        ::rename(temporaryName.constData(), QFile::encodeName(temporary.target).constData()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporaryName.constData()); // the old file stays as it was
    return error;
}

bool write(const QString& path, const QByteArray& bytes, QString* reason) {
    const int error = replace(path, bytes);
    if (error != 0)
        *reason = ErrorText::fileReason(error);
    return error == 0;
}

bool read(const QString& path, qint64 maxBytes, QByteArray& bytes, QString* reason) {
    const OutsideFile::Outcome outcome = OutsideFile::read(path, maxBytes, bytes);
    if (!outcome.ok())
        *reason = OutsideFile::reason(outcome, maxBytes);
    return outcome.ok();
}

} // namespace WholeFile
