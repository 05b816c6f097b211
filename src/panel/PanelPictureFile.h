#pragma once

#include <QImage>
#include <QString>

// User panel pictures: BMP, GIF or JPEG files read with Qt's image readers.
namespace PanelPictureFile {

// True for a plain, visible file of that name (not a folder, not hidden).
bool FileExists(const QString& name);

struct Result {
    QImage picture;
    int error = 0; // 0 when loaded, else a BacklightError number
};

// Reads a picture file. A missing path or file, or one that cannot be
// opened, gives 53, 76 or 75; a read that fails on the device 57; contents
// that are not a whole BMP, GIF or JPEG picture 481.
Result load(const QString& path);

} // namespace PanelPictureFile
