#pragma once

#include <QFileDevice>
#include <QString>
#include <exception>

// Why something failed, in the operator's words. The system's own texts are
// Japanese; the C library's and Qt's descriptions are English, so nothing
// of theirs reaches a message box.
namespace ErrorText {

// Why a file call failed with `errnoValue`, as a phrase to put in
// parentheses after what was being done ("ディスクの空き容量が足りません").
// An error without a phrase of its own still reads Japanese, with its number.
QString fileReason(int errnoValue);

// The same for a failure Qt reports only by its kind.
QString fileReason(QFileDevice::FileError kind);

// The description of an unexpected exception, as a sentence.
QString exceptionText(const std::exception& error);

} // namespace ErrorText
