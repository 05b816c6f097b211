#pragma once

#include "app/AppWindows.h"

#include <QString>
#include <memory>

class mdlIniIoEx;

// One run of the program: the three windows and the settings file that
// travels with them, read as the last step of the start-up and written at
// the confirmed exit.
class AppSession {
public:
    // `settingsPath` is the settings file; the program's own lies beside
    // the executable (mdlIniIoEx::settingsPath()).
    explicit AppSession(QString settingsPath);
    ~AppSession();

    AppWindows& windows() { return m_windows; }
    const QString& settingsPath() const { return m_settingsPath; }

    // The board's load, which ends by reading the settings file.
    void start();

private:
    std::unique_ptr<mdlIniIoEx> makeSettings();

    QString m_settingsPath;
    AppWindows m_windows;
    std::unique_ptr<mdlIniIoEx> m_settings;
};
