#pragma once

#include <QObject>
#include <QSize>
#include <functional>

class QComboBox;
class frmOption;

// The handlers of the options page "整理券プレビュー": whether the preview
// is used, the choice and clearing of the ticket plug-in with its property
// list and remarks, and the fixed ticket date. The plug-in also fills the
// control panel's company list and sizes its preview picture; the panel is
// reached through the two functions given, only when they are needed.
class PluginPage : public QObject {
    Q_OBJECT
public:
    struct Panel {
        std::function<QComboBox*()> companyList;  // the panel's Combo1
        std::function<void(QSize)> resizePreview; // the panel's picSeirikenPrev
    };

    PluginPage(frmOption& options, Panel panel, QObject* parent = nullptr);

    // Loads the plug-in at `path` into the page, silently. Nonzero when the
    // file was accepted; on 0 nothing has changed.
    int SetPlgin(const QString& path);

private:
    void chkUseSeiriPrev_Click();
    void Command1_Click();
    void Command11_Click();
    void Command7_Click();

    frmOption& m_options;
    Panel m_panel;
};
