#pragma once

#include "settings/core/OptionRestore.h"
#include "settings/core/SettingsImage.h"

#include <QString>
#include <functional>

class SettingsFile;

// The settings file (where it lives: SettingsLocation): read
// once as the last step of start-up, written once when the program ends.
// Between the two the options model is the live store; the image is only
// what travels to and from the file.
class SettingsStore {
public:
    // The state the file carries, owned by whoever makes the store; the
    // options window need not exist.
    struct State {
        Options* options = nullptr;
        PanelState* panel = nullptr;
        CellFormats* cells = nullptr;
        WindowPlace* boardPlace = nullptr;
        CustomColors* customColors = nullptr; // the colour dialog's
    };

    // How the windows take part; each may be empty.
    struct Hooks {
        // Shows a failure to the operator.
        std::function<void(const QString&)> report;
        // Brings the state up to date with the windows before it is written.
        std::function<void()> beforeSave;
        // The board shows the restored formats with the look of the
        // restored options.
        std::function<void(const Options& stored)> cellsRestored;
        // An options window made already shows the restored options.
        std::function<void()> optionsRestored;
        // The panel shows the restored state; its range checks may throw.
        std::function<void()> panelRestored;
        // The board moves to the restored place.
        std::function<void()> boardPlaceRestored;
        // Every record restored: the options reach every window.
        std::function<void()> optionsCommitted;
        OptionRestore::Hooks optionHooks;
    };

    // The settings file of this program when none is named on the command
    // line: beside the executable in portable mode, else under ~/.config.
    static QString settingsPath();

    SettingsStore(State state, Hooks hooks, QString path = settingsPath());

    const QString& path() const { return m_path; }
    const SettingsImage& image() const { return m_image; }

    // Collects every record and writes the file. The new file replaces the
    // old one only once it is complete, so a failed save (a full disk, a
    // read-only folder) leaves the previous settings byte for byte. A
    // failure is shown as "エラー Code:" ... naming the file, and the
    // program goes on.
    void save();

    // Reads the file and restores every window from it. A missing file is
    // the first run: nothing happens. Any other failure is shown and ends
    // the load; what was restored before it stays. A file that could not
    // be read, did not parse or was rejected is put aside as ".bak" (older
    // copies ".bak.1", ".bak.2") so the exit cannot overwrite it, and the
    // message says where it went. Temporary files of a killed save are
    // removed first.
    void load();

private:
    QString putAside(const SettingsFile& file, const QByteArray* bytes, bool partlyRestored);
    void collect();
    void restore();
    void restoreOptions();
    void restorePanel();
    void reportFailure(const QString& message) const;

    State m_state;
    Hooks m_hooks;
    QString m_path;
    SettingsImage m_image;
    // Set when an unusable file could not be put aside: the exit leaves it.
    bool m_keepFileAtExit = false;
};
