#pragma once

#include <QImage>
#include <QString>

// User panel pictures: BMP, GIF or JPEG files read with Qt's image readers.
namespace PanelPictureFile {

// True for a plain, visible file of that name (not a folder, not hidden).
bool isPlainFile(const QString& name);

// The largest picture file read; a panel is 621 x 330 pixels, so even an
// uncompressed bitmap of it is well under a megabyte.
constexpr qint64 maxFileBytes = 32 * 1024 * 1024;

struct Result {
    QImage picture;
    int error = 0;  // 0 when loaded, else a BacklightError number
    QString detail; // a further line for the error box, or empty
};

// Reads a picture file. A missing path or file, or one that cannot be
// opened, gives 53, 76 or 75; a read that fails on the device 57; contents
// that are not a whole BMP, GIF or JPEG picture 481, and so does a file over
// maxFileBytes, which is not read at all (the detail names file and cap).
Result load(const QString& path);

} // namespace PanelPictureFile
