/*
 * Loads a ticket plug-in and shows its remarks, properties and path on the options page. The
 * loaded path and info are held in m_loaded, apart from the controls, so a plug-in can be loaded
 * before the window or its page exists and is shown once the page is made. The panel's hooks carry
 * the preview size and company names out of the options window. The click handlers work on the
 * attached dialog, so attach comes before any of them.
 */
#include "settings/ui/PluginPage.h"

#include "platform/ui/DateDialog.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/MessageBox.h"
#include "settings/ui/OptionsDialog.h"
#include "settings/ui/TextSettingCheck.h"
#include "ticket/core/PluginCapabilities.h"
#include "ticket/ui/TicketPluginHost.h"

#include <QComboBox>
#include <QListWidget>

namespace {

const QString pathField = QStringLiteral("txtSeiriPlgDir");
const QString remarksField = QStringLiteral("txtPlginComment");
const QString propertyList = QStringLiteral("List1");

QString pluginFilter() {
    const QChar nul(0);
    return QStringLiteral("整理券プラグイン(*.4SP)") + nul + QStringLiteral("*.4SP") + nul + nul;
}

// The fixed ticket date as the page shows it and the ticket prints it.
QString dateText(const SystemTime& date) {
    // Month and day are padded to two digits, the year is not: 2024, 3, 5 gives "2024/03/05".
    return QStringLiteral("%1/%2/%3")
        .arg(date.year)
        .arg(date.month, 2, 10, QLatin1Char('0'))
        .arg(date.day, 2, 10, QLatin1Char('0'));
}

} // namespace

PluginPage::PluginPage(Panel panel, QObject* parent) : QObject(parent), m_panel(std::move(panel)) {}

PluginPage::PluginPage(OptionsDialog& options, Panel panel, QObject* parent)
    : PluginPage(std::move(panel), parent) {
    attach(options);
}

void PluginPage::attach(OptionsDialog& options) {
    m_options = &options;
    options.onClick(QStringLiteral("chkUseSeiriPrev"), [this] { previewUseChanged(); });
    options.onClick(QStringLiteral("Command1"), [this] { choosePluginFile(); });
    options.onClick(QStringLiteral("Command11"), [this] { clearPlugin(); });
    options.onClick(QStringLiteral("Command7"), [this] { chooseFixedDate(); });
    // The page shows the options once it is made: its groups follow them.
    options.whenMade(QStringLiteral("chkUseSeiriPrev"), [this] {
        previewUseChanged();
        showLoadedOnPage();
    });
}

// A page not made yet shows the plug-in when it is made.
void PluginPage::showLoadedOnPage() {
    // The isMade test comes before control(), which would otherwise make the page just to fill it.
    if (!m_options || !m_loaded || !m_options->isMade(propertyList))
        return;
    TicketPluginHost::showRemarks(m_loaded->path, m_options->control(remarksField));
    auto* list = qobject_cast<QListWidget*>(m_options->control(propertyList));
    // Emptied first, so the lines of the previous plug-in don't remain above the new ones.
    list->clear();
    list->addItems(PluginCapabilities::lines(m_loaded->info));
}

// Returns 1 when the plug-in was loaded. An empty path or unreadable info returns 0 before
// anything is changed, so the previous plug-in stays in m_loaded.
int PluginPage::loadPlugin(const QString& path) {
    if (path.isEmpty())
        return 0;
    PluginInfo info;
    if (TicketPluginHost::readInfo(path, info) == 0)
        return 0;
    // Stored before showing, because showLoadedOnPage reads m_loaded, now or later when the page
    // is made.
    m_loaded = Loaded{path, info};
    showLoadedOnPage();
    // Both panel hooks are optional; an unset one skips its step.
    if (m_panel.resizePreview)
        m_panel.resizePreview(QSize(info.PreviewWidth, info.PreviewHeight));
    if (info.CompanyNameSwitch >= 1 && m_panel.companyList)
        TicketPluginHost::fillCompanyList(path, m_panel.companyList());
    return 1;
}

void PluginPage::previewUseChanged() {
    const bool on = m_options->isChecked(QStringLiteral("chkUseSeiriPrev"));
    for (const QString& frame : {QStringLiteral("Frame10"), QStringLiteral("Frame7")}) {
        m_options->setControlEnabled(frame, on);
        m_options->setControlVisible(frame, on);
    }
}

// A refused file keeps the previous plug-in on the page, but the company
// list has been emptied already and stays so.
void PluginPage::choosePluginFile() {
    const QString file = FileChooser::chooseFile(m_options, pluginFilter(), QString(),
                                                 QStringLiteral("プラグインの選択"));
    if (file.isEmpty() || !TextSettingCheck::accept(m_options, pathField, file))
        return;
    // Emptied before loading, since loadPlugin fills the list only when CompanyNameSwitch is at
    // least 1; otherwise the names of the previous plug-in would remain.
    if (QComboBox* companies = m_panel.companyList ? m_panel.companyList() : nullptr)
        companies->clear();
    if (loadPlugin(file) != 0) {
        // The path is written only after a successful load, so the field doesn't name a file that
        // was refused.
        m_options->setText(pathField, file);
        return;
    }
    MessageBox::show(MessageBox::Request{
        m_options, QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"),
        QStringLiteral("プラグインロードエラー"), MessageBox::Buttons::Ok,
        MessageBox::Icon::Critical});
}

void PluginPage::clearPlugin() {
    // Forgotten first, so that a page made by the calls below has no plug-in to show.
    m_loaded.reset();
    m_options->setText(pathField, QString());
    m_options->setText(remarksField, QString());
    qobject_cast<QListWidget*>(m_options->control(propertyList))->clear();
}

void PluginPage::chooseFixedDate() {
    SystemTime date;
    // A result of 0 leaves the shown date alone; any other result writes the chosen one.
    if (DateDialog::ask(m_options, date) != 0)
        m_options->setText(QStringLiteral("Label10"), dateText(date));
}
