#include "RouteTargetDialog.h"

#include "platform/JapaneseFileColumns.h"

#include <QDialogButtonBox>
#include <QFileDialog>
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
    const int room = metrics.averageCharWidth() * 4;
    return std::clamp(metrics.horizontalAdvance(text) + room, metrics.averageCharWidth() * 40, 800);
}

} // namespace

RouteTargetDialog::RouteTargetDialog(const QString& folder, const QString& route, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("名前を付けて保存"));
    m_folder = new QLineEdit(folder, this);
    m_folder->setMinimumWidth(textWidth(*m_folder, folder));
    auto* browse = new QPushButton(QStringLiteral("参照(&B)..."), this);
    m_route = new QSpinBox(this);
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
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, [this] {
        QFileDialog chooser(this, QStringLiteral("保存するフォルダー"), m_folder->text());
        chooser.setFileMode(QFileDialog::Directory);
        chooser.setOption(QFileDialog::ShowDirsOnly, true);
        JapaneseFileColumns::applyTo(chooser);
        if (chooser.exec() == QDialog::Accepted && !chooser.selectedFiles().isEmpty())
            m_folder->setText(chooser.selectedFiles().value(0));
    });
}

QString RouteTargetDialog::folder() const {
    return m_folder->text();
}

QString RouteTargetDialog::route() const {
    return QString::number(m_route->value());
}
