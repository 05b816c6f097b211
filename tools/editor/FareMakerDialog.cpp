/*
 * Collects a fare rule from the user, checks it when OK is pressed and hands it back as a
 * FareMaker::Rule, without touching a route itself. The zone and flat inputs share one form, and
 * the chosen radio button decides which of them are enabled. The widgets are read in rule():
 * accept() calls it to decide whether the dialog may close, and a caller can ask again afterwards
 * for the same answer.
 */
#include "FareMakerDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The range must be set before the value: a new QSpinBox stops at 99 and would cut a start value
// of 170 down to that. The upper end is the largest int16_t, the type a stop's fares are stored
// in.
QSpinBox* yenBox(QWidget* parent, int value) {
    auto* box = new QSpinBox(parent);
    box->setRange(0, 32767);
    box->setSingleStep(10);
    box->setSuffix(QStringLiteral(" 円"));
    box->setValue(value);
    return box;
}

} // namespace

FareMakerDialog::FareMakerDialog(int stopCount, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("運賃メーカー"));
    m_zoneFare =
        new QRadioButton(QStringLiteral("対キロ区間制（初乗り運賃＋区間ごとの加算）"), this);
    m_flatFare = new QRadioButton(QStringLiteral("均一運賃"), this);
    m_zoneFare->setChecked(true);
    m_base = yenBox(this, 170);
    m_step = yenBox(this, 20);
    m_flat = yenBox(this, 200);
    m_zones = new QLineEdit(this);
    m_zones->setPlaceholderText(QStringLiteral("空欄: 1 停留所ごとに 1 区間"));
    m_zones->setMinimumWidth(m_zones->fontMetrics().horizontalAdvance(m_zones->placeholderText()) +
                             m_zones->fontMetrics().averageCharWidth() * 4);
    m_zones->setToolTip(
        QStringLiteral("停留所ごとの区間番号またはキロ程（%1 個、カンマ区切り）").arg(stopCount));
    m_problem = new QLabel(this);
    m_problem->setStyleSheet(QStringLiteral("color: #b00000"));

    auto* form = new QFormLayout;
    form->addRow(m_zoneFare);
    form->addRow(QStringLiteral("初乗り運賃(&B):"), m_base);
    form->addRow(QStringLiteral("区間ごとの加算額(&S):"), m_step);
    form->addRow(QStringLiteral("区間番号・キロ程(&Z):"), m_zones);
    form->addRow(m_flatFare);
    form->addRow(QStringLiteral("運賃(&F):"), m_flat);
    auto* note =
        new QLabel(QStringLiteral("停留所 s の整理券 k の運賃 = 初乗り＋加算額×(区間(s)−区間(k))、"
                                  "10 円単位に四捨五入。整理券番号は停留所の順番になります。"),
                   this);
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &FareMakerDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FareMakerDialog::reject);
    // The two radio buttons exclude each other as children of one parent, so one button's toggled
    // signal reports a switch in either direction.
    connect(m_zoneFare, &QRadioButton::toggled, this, &FareMakerDialog::follow);
    // The button was checked before the connection existed, so the first enabling has to be done
    // by hand.
    follow();
}

void FareMakerDialog::follow() {
    const bool zones = m_zoneFare->isChecked();
    m_base->setEnabled(zones);
    m_step->setEnabled(zones);
    m_zones->setEnabled(zones);
    m_flat->setEnabled(!zones);
}

std::optional<FareMaker::Rule> FareMakerDialog::rule(QString* error) const {
    FareMaker::Rule rule;
    rule.flat = m_flatFare->isChecked();
    rule.flatFare = m_flat->value();
    rule.base = m_base->value();
    rule.step = m_step->value();
    // A flat rule ignores the zone text, so a half-typed list left there cannot block OK.
    if (!rule.flat) {
        const auto zones = FareMaker::parseZones(m_zones->text());
        if (!zones) {
            *error = QStringLiteral("区間番号・キロ程には数をカンマで区切って入れてください。");
            return std::nullopt;
        }
        rule.zones = *zones;
    }
    return rule;
}

void FareMakerDialog::accept() {
    QString error;
    if (!rule(&error)) {
        m_problem->setText(error);
        return;
    }
    QDialog::accept();
}
