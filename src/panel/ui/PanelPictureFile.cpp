/*
 * Loads a picture in stages: the bytes are read under the size cap, the format is checked, and
 * only then is the image decoded. The first stage that fails ends the load with a null image and
 * its own error number.
 */
#include "panel/ui/PanelPictureFile.h"

#include "panel/core/BacklightError.h"
#include "platform/core/CappedRead.h"
#include "platform/core/OutsideFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

bool acceptedFormat(const QByteArray& format) {
    return format == "bmp" || format == "gif" || format == "jpeg" || format == "jpg";
}

// Called after a failed open to find the reason, from the folder inwards: an empty path or absent
// folder comes first, then an absent file. A file that exists but did not open is left as an
// access error.
int openError(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.dir().exists())
        return BacklightError::PathNotFound;
    if (!info.exists())
        return BacklightError::FileNotFound;
    return BacklightError::PathFileAccess;
}

} // namespace

bool PanelPictureFile::isPlainFile(const QString& name) {
    if (!OutsideFile::canName(name))
        return false;
    const QFileInfo info(name);
    return info.isFile() && !info.isHidden();
}

PanelPictureFile::Result PanelPictureFile::load(const QString& path) {
    QByteArray bytes;
    const OutsideFile::Outcome outcome = OutsideFile::read(path, maxFileBytes, bytes);
    switch (outcome.failure) {
    case OutsideFile::Failure::None:
        break;
    case OutsideFile::Failure::Missing:
    case OutsideFile::Failure::CannotOpen:
        return {QImage(), openError(path), QString()};
    case OutsideFile::Failure::NotRegular:
        return {QImage(), BacklightError::PathFileAccess,
                QStringLiteral("「%1」は画像のファイルではありません（%2）。")
                    .arg(path, OutsideFile::reason(outcome))};
    case OutsideFile::Failure::CannotRead:
        return {QImage(), BacklightError::DeviceIo, QString()};
    case OutsideFile::Failure::TooLarge:
        return {QImage(), BacklightError::InvalidPicture,
                CappedRead::tooLargeMessage(path, maxFileBytes)};
    }
    // The buffer reads from bytes without copying it, so bytes must stay alive and unchanged until
    // read() has finished.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The reader sees only the contents, so a file's extension does not count; unrecognised data
    // gives an empty format and is refused here too.
    if (!acceptedFormat(reader.format()))
        return {QImage(), BacklightError::InvalidPicture, QString()};
    QImage picture = reader.read();
    if (picture.isNull())
        return {QImage(), BacklightError::InvalidPicture, QString()};
    return {picture, 0, QString()};
}
