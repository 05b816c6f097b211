#pragma once

#include <QByteArray>
#include <QString>

namespace OsInfo {

// The running system's name as people know it, e.g. "Debian GNU/Linux 12
// (bookworm)": the PRETTY_NAME of /etc/os-release, or Qt's description of
// the system when that file is missing or says nothing.
QString systemName();

// The PRETTY_NAME of an os-release text, unquoted and unescaped; empty
// when it has none.
QString osReleasePrettyName(const QByteArray& osRelease);

} // namespace OsInfo
