#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cstddef>
#include <cstdint>

// The fuzz input as a file of the given name in a scratch folder that lives
// for the whole run, for readers that take a path. Empty when it cannot be
// written.
inline QString writeFuzzInput(const QString& name, const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        return QString();
    return path;
}

// Several files in one fuzz input: each part but the last is led by its
// length, four bytes little-endian (cut to what is left); the last part is
// the rest. Seeds are easy to make from real files this way, and the fuzzer
// still changes the lengths.
inline QList<QByteArray> fuzzParts(const uint8_t* data, size_t size, int count) {
    QList<QByteArray> parts;
    size_t at = 0;
    for (int i = 0; i + 1 < count; ++i) {
        size_t length = 0;
        for (int b = 0; b < 4 && at < size; ++b, ++at)
            length |= size_t(data[at]) << (8 * b);
        length = std::min(length, size - at);
        parts << QByteArray(reinterpret_cast<const char*>(data + at), qsizetype(length));
        at += length;
    }
    parts << QByteArray(reinterpret_cast<const char*>(data + at), qsizetype(size - at));
    return parts;
}

// An empty folder of the given name in a scratch folder that lives for the
// whole run; what a former input left there is removed first.
inline QString freshFuzzFolder(const QString& name) {
    static QTemporaryDir dir;
    QDir folder(dir.filePath(name));
    folder.removeRecursively();
    if (!QDir().mkpath(folder.path()))
        return QString();
    return folder.path();
}
