#pragma once

#include "ticket/core/PluginInfo.h"

#include <QObject>
#include <QSize>
#include <functional>
#include <optional>

class QComboBox;
class OptionsDialog;

// The handlers of the options page "整理券プレビュー": whether the preview
// is used, the choice and clearing of the ticket plug-in with its property
// list and remarks, and the fixed ticket date. The plug-in also fills the
// control panel's company list and sizes its preview picture; the panel is
// reached through the two functions given, only when they are needed.
//
// A plug-in loaded before the options window is made (the one the settings
// file names) reaches the panel at once and the page when the window is
// attached.
class PluginPage : public QObject {
    Q_OBJECT
public:
    struct Panel {
        std::function<QComboBox*()> companyList;  // the panel's companyList
        std::function<void(QSize)> resizePreview; // the panel's ticketPreview
    };

    explicit PluginPage(Panel panel, QObject* parent = nullptr);
    PluginPage(OptionsDialog& options, Panel panel, QObject* parent = nullptr);

    // Connects the page's controls of the window just made and shows the
    // plug-in loaded so far on it; `options` must outlive the page.
    void attach(OptionsDialog& options);

    // Loads the plug-in at `path` into the page, silently. Nonzero when the
    // file was accepted; on 0 nothing has changed.
    int loadPlugin(const QString& path);

private:
    void previewUseChanged();
    void choosePluginFile();
    void clearPlugin();
    void chooseFixedDate();
    void showLoadedOnPage();

    struct Loaded {
        QString path;
        PluginInfo info;
    };

    OptionsDialog* m_options = nullptr;
    Panel m_panel;
    // The plug-in the page shows (its remarks and properties).
    std::optional<Loaded> m_loaded;
};
