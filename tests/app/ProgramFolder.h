#pragma once

#include "support/TempDir.h"

#include <QString>

// A scratch folder laid out as an operator sets the program up: route 12's
// fare and broadcast files, the sample sounds, and a place for the settings
// file that does not exist yet.
class ProgramFolder {
public:
    ProgramFolder();

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    // One of the sample sounds, by file name.
    QString sound(const QString& name) const;
    QString settingsPath() const { return filePath(QStringLiteral("fareboard.in4")); }
    QString write(const QString& name, const QByteArray& bytes) const {
        return m_dir.write(name, bytes);
    }

private:
    TempDir m_dir;
};
