/*
 * Finds the files of a feed by name, in a zip or in a folder, and hands them out as streams that
 * stop at a size cap. open() comes first and settles the kind: m_zip is set for a zip and stays
 * null for a folder, and has() and member() branch on it. A device from a zip reads through the
 * archive held here, so it must not be used after the feed is gone.
 */
#include "route/core/GtfsFeed.h"

#include "platform/core/CappedRead.h"
#include "platform/core/FolderFile.h"
#include "platform/core/OutsideFile.h"
#include "route/core/ZipMemberDevice.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

namespace {

// A folder's file, read as it is without reading past the cap.
class CappedFile : public QFile {
public:
    CappedFile(QString name, qint64 cap) : m_name(std::move(name)), m_cap(cap) {}

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // One byte beyond the cap may be read, which tells a file that just fills the cap from a
        // larger one. With a cap of 100 and 100 bytes read, one more byte is asked for: the end of
        // the file passes, a byte makes 101 and fails. Later reads then fail as well.
        const qint64 got = QFile::readData(data, std::min(maxSize, m_cap + 1 - m_read));
        if (got > 0)
            m_read += got;
        if (m_read > m_cap) {
            setErrorString(CappedRead::tooLargeMessage(m_name, m_cap));
            return -1;
        }
        return got;
    }

private:
    QString m_name;
    qint64 m_cap;
    qint64 m_read = 0;
};

} // namespace

GtfsFeed::~GtfsFeed() {
    // Closes the archive without writing anything back. The pointer is null for a folder or after
    // a failed open().
    if (m_zip)
        zip_discard(m_zip);
}

bool GtfsFeed::open(const QString& path, QString* error) {
    m_path = path;
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    QFile file;
    const OutsideFile::Outcome opened = OutsideFile::open(path, file);
    if (!opened.ok()) {
        *error = QStringLiteral("%1 を開けません（%2）。").arg(path, OutsideFile::reason(opened));
        return false;
    }
    // libzip reads through its own descriptor, handed over here so that
    // the file checked is the file read.
    const int fd = ::fcntl(file.handle(), F_DUPFD_CLOEXEC, 0);
    int zipError = 0;
    m_zip = fd < 0 ? nullptr : zip_fdopen(fd, ZIP_RDONLY, &zipError);
    if (!m_zip) {
        // libzip takes the descriptor over only on success, so after a failure it is still ours to
        // close.
        if (fd >= 0)
            ::close(fd);
        zip_error_t reason;
        zip_error_init_with_code(&reason, zipError);
        *error = QStringLiteral("%1 は zip ファイルとして読めません（%2）。")
                     .arg(path, QString::fromLocal8Bit(zip_error_strerror(&reason)));
        zip_error_fini(&reason);
        return false;
    }
    return true;
}

qint64 GtfsFeed::zipIndex(const QString& name) const {
    // A feed zipped with its folder keeps the files one level down.
    return zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE | ZIP_FL_NODIR);
}

bool GtfsFeed::has(const QString& name) const {
    return m_zip ? zipIndex(name) >= 0 : !FolderFile::find(m_path, name).isEmpty();
}

std::unique_ptr<QIODevice> GtfsFeed::member(const QString& name, QString* error) const {
    if (m_zip) {
        const qint64 index = zipIndex(name);
        if (index < 0) {
            *error = QStringLiteral("%1 がありません。").arg(name);
            return nullptr;
        }
        zip_stat_t stat;
        // A stated size over the cap is refused before anything is inflated. The zip may state no
        // size, so the device is given the cap as well.
        if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &stat) == 0 &&
            (stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(m_memberCap)) {
            *error = ZipMemberDevice::tooLargeMessage(name, m_memberCap);
            return nullptr;
        }
        zip_file_t* file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
        if (!file) {
            *error = QStringLiteral("%1 を開けません: %2")
                         .arg(name, QString::fromLocal8Bit(zip_strerror(m_zip)));
            return nullptr;
        }
        return std::make_unique<ZipMemberDevice>(file, name, m_memberCap);
    }
    const QString path = FolderFile::find(m_path, name);
    if (path.isEmpty()) {
        *error = QStringLiteral("%1 がありません。").arg(name);
        return nullptr;
    }
    auto file = std::make_unique<CappedFile>(name, m_memberCap);
    // The file is opened as a plain QFile, but readData() is virtual, so the cap still holds for
    // each read.
    const OutsideFile::Outcome opened = OutsideFile::open(path, *file);
    if (!opened.ok()) {
        *error = QStringLiteral("%1 を開けません（%2）。").arg(path, OutsideFile::reason(opened));
        return nullptr;
    }
    return file;
}
