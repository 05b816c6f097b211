#pragma once

#include "settings/core/SettingsError.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The settings file on disk, wherever it lives: read whole within a size
// cap, replaced all or nothing, put aside when it cannot be used, and
// cleared of what a killed save left behind. It knows nothing of the
// records inside.
class SettingsFile {
public:
    // The longest file the layout can make is 454 fixed bytes and 17 texts
    // of at most 32 767 bytes each (557 527 bytes); anything larger is not a
    // settings file.
    static constexpr qint64 maxBytes = 1 << 20;
    // Copies of unusable files kept beside it: .bak, .bak.1, .bak.2.
    static constexpr int keptCopies = 3;
    static constexpr int diskFullCode = SettingsError::DiskFull;
    static constexpr int fileAccessCode = SettingsError::FileAccess;

    explicit SettingsFile(QString path) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }
    // A regular file, or a link to one.
    bool exists() const;
    // "<path>.bak" for generation 0, then "<path>.bak.1", ...
    QString copyPath(int generation) const;

    // Reads the whole file into `bytes`.
    std::optional<SettingsError> read(QByteArray& bytes) const;

    // Replaces the content with `bytes`. Nothing of the old file changes
    // until every new byte is safely written, so a full disk or a killed
    // process leaves it whole. A symbolic link is written through to its
    // target and a hard-linked file keeps its inode, so every name of it
    // sees the new settings.
    std::optional<SettingsError> write(const QByteArray& bytes) const;

    // Puts the file aside as copyPath(0), after moving older copies one
    // generation up (the oldest is dropped). A plain file is renamed; a
    // linked one keeps its link and `readBytes`, what could be read of it,
    // goes into the copy instead; with nothing read it is renamed too.
    std::optional<SettingsError> putAside(const QByteArray* readBytes) const;

    // Removes the temporary files a save that was killed before it
    // finished left beside the file or beside the target of its link
    // (TemporaryName::removeLeftovers); nothing else is touched.
    void removeStrayTemporaries() const;

private:
    bool isLinked() const;
    std::optional<SettingsError> writeInPlace(const QByteArray& bytes) const;

    QString m_path;
};
