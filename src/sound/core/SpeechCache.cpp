#include "sound/core/SpeechCache.h"

#include "platform/core/OutsideFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// In memory no more than this, whatever the bound: a whole route of
// speech would weigh on the board's memory.
constexpr qint64 maxMemoryBytes = qint64(48) << 20;

} // namespace

SpeechCache::SpeechCache(qint64 maxBytes, const QString& folder) : m_maxBytes(maxBytes) {
    QString base = folder;
    if (base.isEmpty())
        base = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                   .filePath(QStringLiteral("fareboard"));
    if (QDir().mkpath(base)) {
        m_folder =
            std::make_unique<QTemporaryDir>(QDir(base).filePath(QStringLiteral("speech-XXXXXX")));
        if (!m_folder->isValid())
            m_folder.reset();
    }
    if (!m_folder)
        m_maxBytes = std::min(m_maxBytes, maxMemoryBytes);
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
