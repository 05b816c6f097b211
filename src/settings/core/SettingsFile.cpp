#include "settings/core/SettingsFile.h"

#include "platform/core/CappedRead.h"
#include "platform/core/ErrorText.h"
#include "platform/core/OutsideFile.h"
#include "platform/core/TemporaryName.h"
#include "platform/core/WholeFile.h"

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
    // Opened without waiting: a pipe in the file's place would hold the
    // start for ever.
    QFile file;
    const OutsideFile::Outcome opened = OutsideFile::open(m_path, file);
    if (!opened.ok())
        return readError(m_path, OutsideFile::reason(opened));
    if (file.size() > maxBytes)
        return readError(m_path, QStringLiteral("%1 バイトあり、上限の %2 バイトを超えています")
                                     .arg(file.size())
                                     .arg(maxBytes));
    // Read up to one byte past the cap, so a file that grows meanwhile is
    // still caught.
    bool beyondCap = false;
    errno = 0;
    if (!CappedRead::readUpTo(file, maxBytes, bytes, &beyondCap)) {
        const int error = errno;
        return readError(m_path, error != 0 ? ErrorText::fileReason(error)
                                            : ErrorText::fileReason(file.error()));
    }
    if (beyondCap) {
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

    // Replaced through a temporary of ours: a full disk or a kill leaves the
    // old file whole, and the next start knows the leftover as ours.
    if (const int error = WholeFile::replace(m_path, bytes); error != 0)
        return writeError(m_path, error);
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
    int error = WholeFile::writeAll(fd, bytes);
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
