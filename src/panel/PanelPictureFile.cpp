/*
 * Reads a picture file into memory and decodes it there, giving either the picture or an error
 * number. load() goes through open, capped read, format check and decoding, and leaves at the
 * first step that fails.
 */
#include "panel/PanelPictureFile.h"

#include "panel/BacklightError.h"
#include "platform/CappedRead.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

bool acceptedFormat(const QByteArray& format) {
    return format == "bmp" || format == "gif" || format == "jpeg" || format == "jpg";
}

int openError(const QString& path) {
    const QFileInfo info(path);
    // The folder is tested before the file, because a file in a missing folder is missing too and
    // would otherwise give 53 instead of 76.
    if (path.isEmpty() || !info.dir().exists())
        return BacklightError::PathNotFound;
    if (!info.exists())
        return BacklightError::FileNotFound;
    return BacklightError::PathFileAccess;
}

} // namespace

bool PanelPictureFile::FileExists(const QString& name) {
    if (name.isEmpty())
        return false;
    const QFileInfo info(name);
    return info.isFile() && !info.isHidden();
}

PanelPictureFile::Result PanelPictureFile::load(const QString& path) {
    QFile file(path);
    // A folder is turned away without an open; as it exists, openError() gives 75 for it.
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return {QImage(), openError(path), QString()};
    QByteArray bytes;
    bool beyondCap = false;
    if (!CappedRead::readUpTo(file, maxFileBytes, bytes, &beyondCap))
        return {QImage(), BacklightError::DeviceIo, QString()};
    if (beyondCap)
        return {QImage(), BacklightError::InvalidPicture,
                CappedRead::tooLargeMessage(path, maxFileBytes)};
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The buffer has no file name, so the format comes from the contents: a PNG renamed to .bmp
    // ends as 481.
    if (!acceptedFormat(reader.format()))
        return {QImage(), BacklightError::InvalidPicture, QString()};
    QImage picture = reader.read();
    if (picture.isNull())
        return {QImage(), BacklightError::InvalidPicture, QString()};
    return {picture, 0, QString()};
}
