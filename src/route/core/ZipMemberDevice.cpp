/*
 * Streams one zip member through a bounded queue. The worker thread inflates blocks and appends
 * them, readData copies from the first block and drops it once used up, and one mutex with one
 * condition variable guards the queue and the flags for both sides.
 */
#include "route/core/ZipMemberDevice.h"

#include "platform/core/CappedRead.h"

#include <cstring>
#include <zip.h>

namespace {

constexpr qsizetype blockBytes = 256 * 1024;
// Blocks inflated ahead at most: a megabyte held, however large the member.
constexpr size_t blocksAhead = 4;

} // namespace

ZipMemberDevice::ZipMemberDevice(zip_file* file, QString name, qint64 cap)
    : m_file(file), m_name(std::move(name)), m_cap(cap) {
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // Started in the body, when all the members the worker uses have been constructed.
    m_worker = std::thread([this] { inflateAhead(); });
}

ZipMemberDevice::~ZipMemberDevice() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    // The worker may still be inside zip_fread, so the handle is closed only after the join.
    m_worker.join();
    zip_fclose(m_file);
}

QString ZipMemberDevice::tooLargeMessage(const QString& name, qint64 cap) {
    return QStringLiteral(
               "%1 は展開すると %2 を超えます（壊れたか悪意のある zip とみなして読みません）。")
        .arg(name, CappedRead::capText(cap));
}

void ZipMemberDevice::inflateAhead() {
    qint64 inflated = 0;
    for (;;) {
        QByteArray block(blockBytes, Qt::Uninitialized);
        // One byte beyond the cap is asked for, to see that it is there.
        const qint64 wanted = std::min<qint64>(blockBytes, m_cap + 1 - inflated);
        // With a cap of 300000, the first call asks for 262144 bytes and the second for 37857; if
        // both are filled, the total of 300001 shows the member is too large. Inflating runs
        // without the lock, so the reader can go on meanwhile.
        const zip_int64_t got = zip_fread(m_file, block.data(), zip_uint64_t(wanted));
        QString failure;
        if (got < 0)
            failure =
                QStringLiteral("%1 を展開できません: %2")
                    .arg(m_name,
                         QString::fromLocal8Bit(zip_error_strerror(zip_file_get_error(m_file))));
        else if ((inflated += got) > m_cap)
            failure = tooLargeMessage(m_name, m_cap);
        std::unique_lock lock(m_mutex);
        // The block that fails or passes the cap is never queued.
        if (got <= 0 || !failure.isEmpty()) {
            m_failure = failure;
            m_done = true;
            m_changed.notify_all();
            return;
        }
        // Waiting releases the lock; the destructor's m_stop also ends it when nobody reads any
        // more.
        m_changed.wait(lock, [this] { return m_stop || m_blocks.size() < blocksAhead; });
        if (m_stop)
            return;
        block.resize(got);
        m_blocks.push_back(std::move(block));
        m_changed.notify_all();
    }
}

qint64 ZipMemberDevice::readData(char* data, qint64 maxSize) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_blocks.empty() || m_done; });
    // Blocks already queued are handed out first, so a failure shows only after the good bytes
    // before it.
    if (m_blocks.empty()) {
        if (m_failure.isEmpty())
            return 0;
        setErrorString(m_failure);
        return -1;
    }
    const QByteArray& block = m_blocks.front();
    const qint64 n = std::min<qint64>(maxSize, block.size() - m_offset);
    std::memcpy(data, block.constData() + m_offset, size_t(n));
    m_offset += n;
    if (m_offset == block.size()) {
        m_blocks.pop_front();
        m_offset = 0;
        // Wakes the worker, which may be waiting for room in the queue.
        m_changed.notify_all();
    }
    return n;
}
