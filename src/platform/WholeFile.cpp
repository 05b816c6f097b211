#include "platform/WholeFile.h"

#include "platform/OutsideFile.h"

#include <QSaveFile>

namespace WholeFile {

bool write(const QString& path, const QByteArray& bytes, QString* reason) {
    QSaveFile file(path);
    // The bytes sit in the file's buffer until a flush, and commit() renames
    // the file into place even when its own flush failed (a full disk then
    // leaves an empty file where the old one was): flush and check first.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        *reason = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

bool read(const QString& path, qint64 maxBytes, QByteArray& bytes, QString* reason) {
    const OutsideFile::Outcome outcome = OutsideFile::read(path, maxBytes, bytes);
    if (!outcome.ok())
        *reason = OutsideFile::reason(outcome, maxBytes);
    return outcome.ok();
}

} // namespace WholeFile
