#include "settings/SettingsFile.h"

#include "platform/ErrorText.h"
#include "platform/TemporaryName.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

bool isDiskFull(int error) {
    return error == ENOSPC || error == EDQUOT;
}

SettingsError writeError(const QString& path, int error) {
    return SettingsError(isDiskFull(error) ? SettingsFile::diskFullCode
                                           : SettingsFile::fileAccessCode,
                         QStringLiteral("設定ファイル %1 に書き込めませんでした（%2）。")
                             .arg(QDir::toNativeSeparators(path), ErrorText::fileReason(error)));
}

SettingsError readError(const QString& path, const QString& why) {
    return SettingsError(SettingsFile::fileAccessCode,
                         QStringLiteral("設定ファイル %1 を読み込めませんでした（%2）。")
                             .arg(QDir::toNativeSeparators(path), why));
}

// Writes every byte at `offset` onwards; 0 or the errno of the failure.
int writeAll(int fd, const QByteArray& bytes, off_t offset) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done),
                                   offset + off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        done += n;
    }
    return 0;
}

// Closes `fd` and says whether everything written reached the disk.
int syncAndClose(int fd) {
    int error = ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

} // namespace

bool SettingsFile::exists() const {
    return QFileInfo(m_path).isFile();
}

QString SettingsFile::copyPath(int generation) const {
    return generation == 0 ? m_path + QStringLiteral(".bak")
                           : m_path + QStringLiteral(".bak.%1").arg(generation);
}

std::optional<SettingsError> SettingsFile::read(QByteArray& bytes) const {
    const int fd = ::open(native(m_path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return readError(m_path, ErrorText::fileReason(errno));
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > maxBytes) {
        ::close(fd);
        return readError(m_path, QStringLiteral("%1 バイトあり、上限の %2 バイトを超えています")
                                     .arg(qint64(info.st_size))
                                     .arg(maxBytes));
    }
    // Read up to one byte past the cap, so a file that grows meanwhile is
    // still caught.
    bytes.resize(maxBytes + 1);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            bytes.clear();
            return readError(m_path, ErrorText::fileReason(error));
        }
        if (n == 0)
            break;
        done += n;
    }
    ::close(fd);
    bytes.resize(done);
    if (done > maxBytes) {
        bytes.clear();
        return readError(m_path, QStringLiteral("上限の %1 バイトを超えています").arg(maxBytes));
    }
    bytes.squeeze();
    return std::nullopt;
}

bool SettingsFile::isLinked() const {
    struct stat info {};
    if (::lstat(native(m_path).constData(), &info) != 0)
        return false;
    return S_ISLNK(info.st_mode) || (S_ISREG(info.st_mode) && info.st_nlink > 1);
}

std::optional<SettingsError> SettingsFile::write(const QByteArray& bytes) const {
    struct stat info {};
    if (::stat(native(m_path).constData(), &info) == 0 && S_ISREG(info.st_mode) &&
        info.st_nlink > 1)
        return writeInPlace(bytes);

    // The new bytes go into a temporary file beside the target, are synced,
    // and only then renamed over it: a full disk or a kill leaves the old
    // file whole. The temporary's name is one only this program makes, so
    // the next start removes it without touching the user's own files.
    const TemporaryName::Temporary temporary = TemporaryName::create(m_path);
    if (temporary.fd < 0)
        return writeError(m_path, errno);
    int error = writeAll(temporary.fd, bytes, 0);
    const int closeError = syncAndClose(temporary.fd);
    if (error == 0)
        error = closeError;
    if (error == 0 &&
        ::rename(native(temporary.path).constData(), native(temporary.target).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(native(temporary.path).constData()); // the old file stays untouched
        return writeError(m_path, error);
    }
    return std::nullopt;
}

// A hard link cannot survive a rename, so the file is overwritten where it
// is. The space the longer content needs is claimed first, which makes a
// full disk fail before the first old byte changes. The new bytes go out in
// one write and the tail is cut only after them: a process killed in
// between leaves the new settings followed by a stale tail, and the reader
// stops at the end of the layout.
std::optional<SettingsError> SettingsFile::writeInPlace(const QByteArray& bytes) const {
    const int fd = ::open(native(m_path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return writeError(m_path, errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return writeError(m_path, error);
    }
    if (bytes.size() > info.st_size &&
        ::fallocate(fd, FALLOC_FL_KEEP_SIZE, info.st_size, bytes.size() - info.st_size) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        const int error = errno;
        ::close(fd);
        return writeError(m_path, error);
    }
    int error = writeAll(fd, bytes, 0);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (error == 0 && ::ftruncate(fd, off_t(bytes.size())) != 0)
        error = errno;
    const int closeError = syncAndClose(fd);
    if (error == 0)
        error = closeError;
    if (error != 0)
        return writeError(m_path, error);
    return std::nullopt;
}

std::optional<SettingsError> SettingsFile::putAside(const QByteArray* readBytes) const {
    for (int generation = keptCopies - 1; generation > 0; --generation) {
        const QByteArray older = native(copyPath(generation - 1));
        if (::rename(older.constData(), native(copyPath(generation)).constData()) != 0 &&
            errno != ENOENT)
            return writeError(copyPath(generation), errno);
    }
    if (readBytes && isLinked())
        return SettingsFile(copyPath(0)).write(*readBytes);
    if (::rename(native(m_path).constData(), native(copyPath(0)).constData()) != 0)
        return writeError(copyPath(0), errno);
    return std::nullopt;
}

void SettingsFile::removeStrayTemporaries() const {
    TemporaryName::removeLeftovers(m_path);
}
