#pragma once

#include <QByteArray>
#include <QString>

// The running system's name as people know it, e.g. "Debian GNU/Linux 12
// (bookworm)": the PRETTY_NAME of /etc/os-release, or Qt's description of
// the system when that file is missing or says nothing.
QString GetOsInfo();

// The PRETTY_NAME of an os-release text, unquoted and unescaped; empty
// when it has none.
QString osReleasePrettyName(const QByteArray& osRelease);
