#include "platform/core/OsInfo.h"

#include <QFile>
#include <QList>
#include <QSysInfo>

namespace {

// A shell-style value: double or single quotes around it; inside double
// quotes a backslash escapes the next character.
QString unquote(const QByteArray& raw) {
    const QByteArray value = raw.trimmed();
    if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
        return QString::fromUtf8(value.mid(1, value.size() - 2));
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return QString::fromUtf8(value);
    QByteArray text;
    for (qsizetype i = 1; i + 1 < value.size(); ++i) {
        if (value[i] == '\\' && i + 2 < value.size())
            ++i;
        text += value[i];
    }
    return QString::fromUtf8(text);
}

} // namespace

QString OsInfo::osReleasePrettyName(const QByteArray& osRelease) {
    for (const QByteArray& line : osRelease.split('\n')) {
        if (line.startsWith("PRETTY_NAME="))
            return unquote(line.mid(int(qstrlen("PRETTY_NAME="))));
    }
    return {};
}

QString OsInfo::systemName() {
    // The standard place first, then the fallback the standard names.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString name = OsInfo::osReleasePrettyName(file.readAll());
        if (!name.isEmpty())
            return name;
    }
    return QSysInfo::prettyProductName();
}
