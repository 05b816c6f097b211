#pragma once

#include <QString>

// Files of the data folders, which come from a system whose file names
// ignore letter case: "12tp.csv" also finds "12TP.CSV".
namespace FolderFile {

// `folder` with "/" for the backslashes of a folder typed the other
// system's way, and a "/" at the end unless empty.
QString folderPrefix(const QString& folder);

// The path of `relativeName` (one name, or names joined by "/") under
// `folder`: the exact path first, otherwise each name matched without
// regard to letter case. Empty when there is no such file.
QString find(const QString& folder, const QString& relativeName);

} // namespace FolderFile
