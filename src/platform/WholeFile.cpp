#include "platform/WholeFile.h"

#include "platform/CappedRead.h"

#include <QFile>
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
    QFile file(path);
    bool beyondCap = false;
    if (!file.open(QIODevice::ReadOnly) ||
        !CappedRead::readUpTo(file, maxBytes, bytes, &beyondCap)) {
        *reason = file.errorString();
        return false;
    }
    if (beyondCap) {
        *reason =
            QStringLiteral("ファイルが大きすぎます（%1 まで）").arg(CappedRead::capText(maxBytes));
        return false;
    }
    return true;
}

} // namespace WholeFile
