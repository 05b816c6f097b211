/*
 * Edits three numbers that describe how a digit cell is shown. The digit count sets the limits of
 * the two spin boxes, so ask() calls setDigitCount() before setValues(), then runs the dialog and
 * copies the result out when it is accepted. The zero rule travels as the id of the checked radio
 * button.
 */
#include "platform/ui/DigitSettingsDialog.h"

#include "platform/ui/ModalDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The four zero rules, each with the one line a user needs to choose.
const char* const zeroRuleTexts[] = {
    "0：0 と空欄は何も表示しない",
    "1：0 と空欄は「0」を表示する",
    "2：−1 は「0」を表示し、0 と空欄は何も表示しない",
    "3：−1、0、空欄はすべて「0」を表示する",
};

// The object name is how a control can be found from outside the dialog, so renaming one breaks
// such lookups.
QSpinBox* spinBox(const QString& name, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    return box;
}

} // namespace

DigitSettingsDialog::DigitSettingsDialog(QWidget* parent)
    : QDialog(parent), m_digitCount(new QLabel(this)), m_zeroMode(new QButtonGroup(this)),
      m_shift(spinBox(QStringLiteral("shift"), this)),
      m_fillZero(spinBox(QStringLiteral("fillZero"), this)) {
    setWindowTitle(QStringLiteral("表示桁の設定"));
    m_digitCount->setObjectName(QStringLiteral("digitCount"));

    auto* rules = new QGroupBox(QStringLiteral("ゼロ表示"), this);
    auto* rulesLayout = new QVBoxLayout(rules);
    // The loop index is at once the position in zeroRuleTexts, the suffix of the object name and
    // the button's id. The texts must therefore stay in the order of the rule numbers.
    for (int mode = 0; mode < 4; ++mode) {
        auto* button = new QRadioButton(QString::fromUtf8(zeroRuleTexts[mode]), rules);
        button->setObjectName(QStringLiteral("zeroMode%1").arg(mode));
        m_zeroMode->addButton(button, mode);
        rulesLayout->addWidget(button);
    }

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("表示桁数："), m_digitCount);
    form->addRow(QStringLiteral("左へ寄せる桁数："), m_shift);
    form->addRow(QStringLiteral("ゼロ埋め桁数（0＝なし）："), m_fillZero);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(rules);
    layout->addWidget(buttons);
    // Gives the spin boxes usable ranges even when a caller never sets a digit count.
    setDigitCount(4);
}

void DigitSettingsDialog::setDigitCount(int digitCount) {
    m_digitCount->setText(QString::number(digitCount));
    // With 4 digits the shift runs 0..3 and the fill 0..4. A count of 0 would give the shift an
    // upper limit of -1, so max() holds it at 0.
    m_shift->setRange(0, std::max(digitCount - 1, 0));
    m_fillZero->setRange(0, std::max(digitCount, 0));
}

void DigitSettingsDialog::setValues(const Values& values) {
    // The clamp guarantees an id that has a button, so the pointer is not null: -1 selects rule 0
    // and 7 selects rule 3.
    QAbstractButton* rule = m_zeroMode->button(std::clamp(values.zeroMode, 0, 3));
    rule->setChecked(true);
    // QSpinBox limits the value to its current range, so the ranges must already fit the cell. A
    // shift of 9 in a 4-digit cell becomes 3.
    m_shift->setValue(values.shift);
    m_fillZero->setValue(values.fillZero);
}

DigitSettingsDialog::Values DigitSettingsDialog::values() const {
    return {m_zeroMode->checkedId(), m_shift->value(), m_fillZero->value()};
}

int DigitSettingsDialog::ask(QWidget* owner, qint16 digitCount, qint16& zeroMode, qint16& shift,
                             qint16& fillZero) {
    DigitSettingsDialog dialog(owner);
    dialog.setDigitCount(digitCount);
    dialog.setValues({zeroMode, shift, fillZero});
    if (ModalDialog::exec(dialog) != QDialog::Accepted)
        return 0;
    // These are the values as the controls hold them, so OK also stores any limiting done by
    // setValues(), even if the user touched nothing.
    const DigitSettingsDialog::Values chosen = dialog.values();
    zeroMode = qint16(chosen.zeroMode);
    shift = qint16(chosen.shift);
    fillZero = qint16(chosen.fillZero);
    return 1;
}
