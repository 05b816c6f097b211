/*
 * Mounts a size-limited tmpfs or a read-only view of another folder over the object's own folder,
 * and detaches it on destruction. A failed mount is not thrown but described in m_failure, and
 * m_mounted is set only on success, so the destructor unmounts nothing that is not there.
 */
#include "support/ScratchMount.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// Call it straight after the failing call, before anything else can change errno.
QString lastError(const char* what) {
    return QStringLiteral("%1 failed: %2 (mounting needs root with CAP_SYS_ADMIN)")
        .arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

ScratchMount::ScratchMount(Tmpfs tmpfs) {
    const QByteArray point = QFile::encodeName(path());
    const QByteArray options = "size=" + QByteArray::number(tmpfs.bytes) + ",mode=0700";
    if (::mount("fareboard-test", point.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) == 0)
        m_mounted = true;
    else
        m_failure = lastError("mount -t tmpfs");
}

ScratchMount::ScratchMount(ReadOnlyView view) {
    const QByteArray point = QFile::encodeName(path());
    if (::mount(QFile::encodeName(view.folder).constData(), point.constData(), nullptr, MS_BIND,
                nullptr) != 0) {
        m_failure = lastError("mount --bind");
        return;
    }
    // Linux ignores MS_RDONLY while making a bind mount, so read-only takes this second step.
    if (::mount(nullptr, point.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) ==
        0) {
        m_mounted = true;
        return;
    }
    m_failure = lastError("mount -o remount,bind,ro");
    ::umount2(point.constData(), MNT_DETACH);
}

ScratchMount::~ScratchMount() {
    if (m_mounted)
        ::umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
}

void ScratchMount::fill() const {
    const int fd = ::open(QFile::encodeName(filePath(QStringLiteral("filler"))).constData(),
                          O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot create the filler file");
    const QByteArray block(4096, 'x');
    // Writes each size until it no longer fits, then halves it: 4096, 2048, down to 1, so the last
    // odd bytes are used up too.
    for (qsizetype size = block.size(); size > 0; size /= 2) {
        while (::write(fd, block.constData(), size_t(size)) == size) {
        }
    }
    ::close(fd);
}
