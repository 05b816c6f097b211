#include "sound/core/SpeechCache.h"

#include "platform/core/OutsideFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// In memory no more than this, whatever the bound: a whole route of
// speech would weigh on the board's memory.
constexpr qint64 maxMemoryBytes = qint64(48) << 20;

// speech-<process id>-<six letters or digits>: what QTemporaryDir makes of
// the template below, and nothing a user would name a folder.
const QString folderPrefix = QStringLiteral("speech-");
const QString lockName = QStringLiteral("lock");

qint64 ownerOf(const QString& name) {
    static const QRegularExpression pattern(
        QStringLiteral("^speech-([1-9][0-9]{0,9})-[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch match = pattern.match(name);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

// The process may run still, or run as another user whom we may not signal.
bool isRunning(qint64 pid) {
    return pid == qint64(::getpid()) || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

// A folder of ours, made by a process that is gone, whose lock nobody holds
// (a process that took the dead one's id holds no lock of it).
bool isLeftover(const QDir& base, const QString& name) {
    const qint64 pid = ownerOf(name);
    if (pid <= 0 || isRunning(pid))
        return false;
    const QByteArray path = QFile::encodeName(base.filePath(name));
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid())
        return false;
    const QByteArray lock = QFile::encodeName(base.filePath(name + QLatin1Char('/') + lockName));
    const int fd = ::open(lock.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false; // not ours after all, or a cache still being made
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

} // namespace

int SpeechCache::removeLeftovers(const QString& base) {
    const QDir folder(base);
    const QStringList names = folder.entryList({folderPrefix + QLatin1Char('*')},
                                               QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    int removed = 0;
    for (const QString& name : names) {
        if (isLeftover(folder, name) && QDir(folder.filePath(name)).removeRecursively())
            ++removed;
    }
    return removed;
}

// The lock tells a later board that this folder is in use, even when this
// process's id has been given to another process since.
bool SpeechCache::lockFolder() {
    const QByteArray path = QFile::encodeName(m_folder->filePath(lockName));
    m_lockFd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_lockFd >= 0 && ::flock(m_lockFd, LOCK_EX | LOCK_NB) == 0)
        return true;
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    m_lockFd = -1;
    return false;
}

SpeechCache::SpeechCache(qint64 maxBytes, const QString& folder) : m_maxBytes(maxBytes) {
    QString base = folder;
    if (base.isEmpty())
        base = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                   .filePath(QStringLiteral("fareboard"));
    if (QDir().mkpath(base)) {
        removeLeftovers(base);
        m_folder = std::make_unique<QTemporaryDir>(QDir(base).filePath(
            folderPrefix + QString::number(::getpid()) + QStringLiteral("-XXXXXX")));
        if (!m_folder->isValid() || !lockFolder())
            m_folder.reset();
    }
    if (!m_folder)
        m_maxBytes = std::min(m_maxBytes, maxMemoryBytes);
}

SpeechCache::~SpeechCache() {
    m_folder.reset(); // removed while still locked
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

bool SpeechCache::contains(const QString& key) const {
    QMutexLocker lock(&m_lock);
    return m_entries.contains(key);
}

std::optional<SpeechCache::Entry> SpeechCache::find(const QString& key) {
    QMutexLocker lock(&m_lock);
    const auto found = m_entries.find(key);
    if (found == m_entries.end())
        return std::nullopt;
    m_uses.splice(m_uses.begin(), m_uses, found->use);
    Entry entry{found->wav, found->reading};
    if (!found->file.isEmpty() && !OutsideFile::read(found->file, found->bytes, entry.wav).ok()) {
        // Removed or damaged behind our back: made again when next asked.
        m_bytes -= found->bytes;
        m_uses.erase(found->use);
        m_entries.erase(found);
        return std::nullopt;
    }
    return entry;
}

void SpeechCache::insert(const QString& key, const Entry& entry) {
    QMutexLocker lock(&m_lock);
    if (m_entries.contains(key) || entry.wav.size() > m_maxBytes)
        return;
    Stored stored;
    stored.reading = entry.reading;
    stored.bytes = entry.wav.size();
    if (m_folder) {
        stored.file = m_folder->filePath(QStringLiteral("%1.wav").arg(++m_fileCount));
        QSaveFile file(stored.file);
        if (!file.open(QIODevice::WriteOnly) || file.write(entry.wav) != entry.wav.size() ||
            !file.commit())
            return; // a full disk: the speech is simply made again when played
    } else {
        stored.wav = entry.wav;
    }
    m_bytes += stored.bytes;
    m_uses.push_front(key);
    stored.use = m_uses.begin();
    m_entries.insert(key, stored);
    while (m_bytes > m_maxBytes && m_uses.size() > 1)
        dropOldest();
}

void SpeechCache::dropOldest() {
    const QString key = m_uses.back();
    m_uses.pop_back();
    const Stored stored = m_entries.take(key);
    m_bytes -= stored.bytes;
    if (!stored.file.isEmpty())
        QFile::remove(stored.file);
}

qint64 SpeechCache::bytes() const {
    QMutexLocker lock(&m_lock);
    return m_bytes;
}

int SpeechCache::count() const {
    QMutexLocker lock(&m_lock);
    return int(m_entries.size());
}

QString SpeechCache::folder() const {
    QMutexLocker lock(&m_lock);
    return m_folder ? m_folder->path() : QString();
}
