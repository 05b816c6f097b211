#pragma once

#include <QString>

// Data files are named by people on systems that ignore letter case, so
// "12TP.CSV" and "12.HY3" must be found as well as "12tp.csv" and "12.hy3".
namespace FileNameCase {

// The path of the file `name` in `folder`: the exact name first, otherwise
// a file whose name matches without regard to letter case. Empty when there
// is none. Backslashes in `folder` are folder separators; an empty folder
// is the working folder.
QString find(const QString& folder, const QString& name);

// `folder` with '/' separators and one at the end (empty stays empty).
QString folderPrefix(const QString& folder);

} // namespace FileNameCase
