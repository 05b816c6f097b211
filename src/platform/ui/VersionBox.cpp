/*
 * Shows the version text with an OK button in a dialog that lives on the stack; its child widgets
 * go with it when show() returns.
 */
#include "platform/ui/VersionBox.h"

#include "platform/ui/ModalDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Turns "a\r\nb" into "a\nb"; a CR without an LF stays.
QString displayLines(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

int VersionBox::show(QWidget* owner, const QString& text) {
    QDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("バージョン情報"));
    auto* lines = new QLabel(displayLines(text), &dialog);
    lines->setObjectName(QStringLiteral("versionText"));
    // Without this the label would guess the format and could take the text for markup.
    lines->setTextFormat(Qt::PlainText);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(lines);
    layout->addWidget(buttons);
    return ModalDialog::exec(dialog);
}
