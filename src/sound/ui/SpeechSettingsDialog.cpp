#include "sound/ui/SpeechSettingsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

SpeechSettingsDialog::SpeechSettingsDialog(QWidget* owner) : QDialog(owner) {
    auto* form = new QFormLayout(this);
    m_rate = addRow(QStringLiteral("速さ"), SpeechSettings::minRate, SpeechSettings::maxRate);
    m_pitch = addRow(QStringLiteral("高さ"), 0, SpeechSettings::maxPitch);
    m_volume = addRow(QStringLiteral("音量"), 0, SpeechSettings::maxVolume);
    m_englishRate = addRow(QStringLiteral("英語の速さ（％）"), SpeechSettings::minEnglishRate,
                           SpeechSettings::maxEnglishRate);
    m_englishVolume = addRow(QStringLiteral("英語の音量"), 0, SpeechSettings::maxVolume);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    setSettings(SpeechSettings{});
}

QSlider* SpeechSettingsDialog::addRow(const QString& caption, int minimum, int maximum) {
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setRange(minimum, maximum);
    slider->setMinimumWidth(200);
    auto* value = new QLabel(this);
    value->setMinimumWidth(32);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setNum(minimum);
    connect(slider, &QSlider::valueChanged, value, [value](int number) { value->setNum(number); });
    auto* row = new QHBoxLayout;
    row->addWidget(slider);
    row->addWidget(value);
    static_cast<QFormLayout*>(layout())->addRow(caption, row);
    return slider;
}

SpeechSettings SpeechSettingsDialog::settings() const {
    SpeechSettings values;
    values.rate = m_rate->value();
    values.pitch = m_pitch->value();
    values.volume = m_volume->value();
    values.englishRate = m_englishRate->value();
    values.englishVolume = m_englishVolume->value();
    return values;
}

void SpeechSettingsDialog::setSettings(const SpeechSettings& settings) {
    const SpeechSettings values = settings.clamped();
    m_rate->setValue(values.rate);
    m_pitch->setValue(values.pitch);
    m_volume->setValue(values.volume);
    m_englishRate->setValue(values.englishRate);
    m_englishVolume->setValue(values.englishVolume);
}
