#pragma once

#include "support/TempDir.h"

#include <QString>

// A file system of its own for one test, unmounted when the test ends: a
// tiny tmpfs that a test can fill up, or a read-only view of a folder.
// Mounting needs root; where the system refuses it, ok() is false and
// failure() says why, so the test can skip with that reason.
class ScratchMount {
public:
    // A tmpfs of `bytes` (whole pages).
    struct Tmpfs {
        qint64 bytes;
    };
    // `folder` seen through a read-only bind mount; writes fail with EROFS.
    struct ReadOnlyView {
        QString folder;
    };

    explicit ScratchMount(Tmpfs tmpfs);
    explicit ScratchMount(ReadOnlyView view);
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;
    ~ScratchMount();

    bool ok() const { return m_mounted; }
    const QString& failure() const { return m_failure; }
    QString path() const { return m_point.path(); }
    QString filePath(const QString& name) const { return m_point.filePath(name); }

    // Writes a filler file until the file system has no byte left.
    void fill() const;

private:
    TempDir m_point;
    bool m_mounted = false;
    QString m_failure;
};
