#pragma once

#include <QString>
#include <QtGlobal>

// The temporary files this program writes beside a file it replaces: the
// new content goes into one, which is then renamed over the file. Their
// names carry a fixed marker no user would choose,
//
//     <file name>.fareboard-temp-<process id>-<six letters or digits>
//
// and only names of exactly that form are ever removed as leftovers, so a
// user's own "fareboard.in4.backup" or "route.hy3.mynote" is never touched.
// Every writer of such temporaries (the settings, the editor, hy3tool) uses
// this one rule.
namespace TemporaryName {

// The fixed part that marks a name as ours.
inline constexpr char marker[] = ".fareboard-temp-";

// A new temporary file for replacing a file, opened for writing.
struct Temporary {
    int fd = -1;    // -1 when it could not be made; errno says why
    QString path;   // the temporary file
    QString target; // what to rename it over: the file, or the file a link names
};

// Where a replacement of `file` is written and renamed to: the file itself,
// or the file a symbolic link at `file` names (the link stays a link).
QString replacedFile(const QString& file);

// Makes and opens (write only, close-on-exec) a new temporary file beside
// replacedFile(`file`), with the permissions that file has now, or the
// umask's for a new one. The caller writes, syncs, closes and renames it
// over `target`, or removes it.
Temporary create(const QString& file);

// Whether `name` (without folder) is a temporary this program made for a
// file named `fileName`; `pid`, when given, gets the process that made it.
bool isTemporaryOf(const QString& name, const QString& fileName, qint64* pid = nullptr);

// Removes what saves of `file` that were killed before they finished left
// beside it and beside the file its link names: only temporaries of ours
// (isTemporaryOf), only plain files, only those last changed before this
// process started and made by a process that is gone, so another
// instance's save in progress is left alone. Returns how many went.
int removeLeftovers(const QString& file);

} // namespace TemporaryName
