#pragma once

#include <QString>

// The error box of a failed backlight switch: which failures of loading a
// user panel picture count as which error number, and the text shown.
namespace BacklightError {

// The error numbers a picture load can end with.
enum Number : int {
    OutOfMemory = 7,
    FileNotFound = 53,
    DeviceIo = 57,
    PathFileAccess = 75,
    PathNotFound = 76,
    InvalidPicture = 481,
};

// "エラーです。", two line breaks, "エラーコード：", the number and the
// explanation for its group (none for numbers outside the groups); a
// non-empty `detail` follows on a line of its own.
QString message(int number, const QString& detail = QString());

} // namespace BacklightError
