/*
 * Asks for the folder and number a route is to be saved under, and closes only on a target that
 * passes two gates. The save button leads to accept(), which first asks problem() for a reason to
 * refuse and then mayReplace() for leave to overwrite. Both look at the input boxes at that
 * moment, and the caller reads the same boxes through folder() and route(). Nothing is written
 * here; the folder and route passed in fill the boxes and later tell the route's own files from
 * another's.
 */
#include "RouteTargetDialog.h"

#include "board/core/FareFile.h"
#include "platform/ui/JapaneseFileColumns.h"
#include "platform/ui/MessageBox.h"
#include "route/core/RouteFolder.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Wide enough for the folder it opens with (or some forty characters), yet
// never wider than most screens.
int textWidth(const QLineEdit& edit, const QString& text) {
    const QFontMetrics metrics = edit.fontMetrics();
    // With an average character 8 pixels wide, a path of 500 pixels gives 500 + 32 = 532; a short
    // path is raised to 320 and a very long one is held at 800.
    const int room = metrics.averageCharWidth() * 4;
    return std::clamp(metrics.horizontalAdvance(text) + room, metrics.averageCharWidth() * 40, 800);
}

} // namespace

RouteTargetDialog::RouteTargetDialog(const QString& folder, const QString& route, QWidget* parent)
    : QDialog(parent), m_ownFolder(folder), m_ownRoute(route) {
    setWindowTitle(QStringLiteral("名前を付けて保存"));
    m_folder = new QLineEdit(folder, this);
    m_folder->setMinimumWidth(textWidth(*m_folder, folder));
    auto* browse = new QPushButton(QStringLiteral("参照(&B)..."), this);
    m_route = new QSpinBox(this);
    // The range has to come before the value: a spin box starts with a maximum of 99 and would cut
    // a route such as 12345 down to it. A route that is empty or no number becomes 0.
    m_route->setRange(0, 99999);
    m_route->setValue(route.toInt());
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(browse);
    auto* form = new QFormLayout;
    // A row of a layout gets no buddy by itself: without one the label
    // would show its "&" and Alt+F would go nowhere.
    auto* folderLabel = new QLabel(QStringLiteral("フォルダー(&F):"), this);
    folderLabel->setBuddy(m_folder);
    form->addRow(folderLabel, folderRow);
    form->addRow(QStringLiteral("系統番号(&R):"), m_route);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // accept() is virtual, so this connection runs the override below with its checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, [this] {
        QFileDialog chooser(this, QStringLiteral("保存するフォルダー"), m_folder->text());
        chooser.setFileMode(QFileDialog::Directory);
        chooser.setOption(QFileDialog::ShowDirsOnly, true);
        JapaneseFileColumns::applyTo(chooser);
        // A cancelled chooser leaves the typed folder as it was.
        if (chooser.exec() == QDialog::Accepted && !chooser.selectedFiles().isEmpty())
            m_folder->setText(chooser.selectedFiles().value(0));
    });
}

QString RouteTargetDialog::problem() const {
    const QString folder = this->folder();
    const QFileInfo info(folder);
    // Tested before isDir(), which also fails for an empty path and would report a missing folder
    // without a name.
    if (folder.trimmed().isEmpty())
        return QStringLiteral("保存するフォルダーを入れてください。");
    if (!info.isDir())
        return QStringLiteral("フォルダー %1 がありません。").arg(QDir::toNativeSeparators(folder));
    if (!info.isWritable())
        return QStringLiteral("フォルダー %1 には書き込めません。")
            .arg(QDir::toNativeSeparators(folder));
    // A number being typed (or erased) is not yet the box's value: the
    // files would be named after the number shown before.
    if (!m_route->hasAcceptableInput())
        return QStringLiteral("系統番号は %1 から %2 までの数で入れてください。")
            .arg(m_route->minimum())
            .arg(m_route->maximum());
    return {};
}

bool RouteTargetDialog::mayReplace() {
    const QString folder = this->folder();
    const QString base = FareFile::routeBase(route());
    // The route's own files are replaced without a question. Numbers are compared in the form
    // routeBase() gives them, and QFileInfo compares places rather than typed text, so a relative
    // and an absolute path to one folder match. A route that came without a number never counts as
    // its own.
    const bool own = !m_ownRoute.isEmpty() && FareFile::routeBase(m_ownRoute) == base &&
                     QFileInfo(m_ownFolder) == QFileInfo(folder);
    if (own)
        return true;
    QStringList existing;
    // One of the two files is enough to ask; the question names those found.
    for (const QString& path :
         {RouteFolder::findFareFile(folder, base), RouteFolder::findBroadcastFile(folder, base)}) {
        if (!path.isEmpty())
            existing << QFileInfo(path).fileName();
    }
    if (existing.isEmpty())
        return true;
    const QString question =
        QStringLiteral("系統 %1 のファイル（%2）が既にあります。置き換えますか？")
            .arg(base, existing.join(QStringLiteral("、")));
    return MessageBox::show(this, question, MessageBox::Buttons::YesNo,
                            MessageBox::Icon::Question) == MessageBox::Answer::Yes;
}

void RouteTargetDialog::accept() {
    if (const QString why = problem(); !why.isEmpty()) {
        MessageBox::show(this, why, MessageBox::Buttons::Ok, MessageBox::Icon::Warning);
        if (m_route->hasAcceptableInput())
            m_folder->setFocus();
        else
            m_route->setFocus();
        return;
    }
    // Answering no keeps the dialog open with its entries, so another target can be chosen.
    if (!mayReplace())
        return;
    QDialog::accept();
}

QString RouteTargetDialog::folder() const {
    return m_folder->text();
}

QString RouteTargetDialog::route() const {
    // Made from the box's value, not its text, so a typed 007 comes out as 7.
    return QString::number(m_route->value());
}
