#pragma once

#include "app/ui/AppWindows.h"

#include <QString>
#include <memory>

class SettingsStore;

// One run of the program: the three windows and the settings file that
// travels with them, read as the last step of the start-up and written at
// the confirmed exit.
class AppSession {
public:
    // `settingsPath` is the settings file (SettingsLocation chooses it); it
    // is written, with its folder, at the confirmed exit. The voice
    // settings lie beside it unless `speech` names another file.
    explicit AppSession(QString settingsPath, AppWindows::Speech speech = {});
    ~AppSession();

    AppWindows& windows() { return m_windows; }
    const QString& settingsPath() const { return m_settingsPath; }
    // Settings read instead while the settings file does not exist yet (the
    // first start); the exit then saves them as the user's own.
    void setInitialSettings(QString file) { m_initialSettings = std::move(file); }

    // The board's load, which ends by reading the settings file.
    void start();
    // What the confirmed exit does: writes the settings file, making its
    // folder first when it does not exist yet.
    void saveSettings();

private:
    std::unique_ptr<SettingsStore> makeStore(const QString& path);
    bool firstStartFromProfile() const;
    void loadSettings();

    QString m_settingsPath;
    QString m_initialSettings;
    AppWindows m_windows;
    std::unique_ptr<SettingsStore> m_settings;
};
