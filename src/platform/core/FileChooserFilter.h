#pragma once

#include <QString>
#include <QStringList>

// File dialogs of the program describe their filters as one text of
// description/pattern pairs, every item ended by a NUL and the list by one
// more NUL ("Wave(*.wav)\0*.wav\0\0"). Qt wants one "Description (patterns)"
// entry per pair instead.
namespace FileChooserFilter {

// The Qt name filters for a NUL-separated filter text. A description that
// already ends with its patterns in parentheses is used as it is; patterns
// separated by ';' become space-separated. A trailing description without a
// pattern is dropped; an empty text gives no filter (every file).
QStringList toNameFilters(const QString& nulSeparated);

} // namespace FileChooserFilter
