/*
 * Builds a form for the speech settings and carries a SpeechSettings value into and out of its
 * widgets. The constructor creates the rows from top to bottom and fills them with the default
 * settings; after that setSettings() loads values and settings() reads them back. Edits stay in
 * the widgets and are not stored or applied here, so the caller has to read settings() once the
 * dialog is accepted. The chosen engine also decides whether the voice file can be edited.
 */
#include "sound/ui/SpeechSettingsDialog.h"

#include "platform/ui/FileChooser.h"
#include "sound/core/OpenJTalkVoice.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

SpeechSettingsDialog::SpeechSettingsDialog(QWidget* owner) : QDialog(owner) {
    // Becomes the dialog's layout at once; addVoiceRows() and addRow() fetch it back through
    // layout() and cast it, so it must exist before them and stay a QFormLayout.
    auto* form = new QFormLayout(this);
    addVoiceRows();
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
    // Comes last because it writes to the widgets created above.
    setSettings(SpeechSettings{});
}

// Where Open JTalk or its voice is missing, the choice is still offered:
// the announcement then falls back to espeak-ng, with a warning.
void SpeechSettingsDialog::addVoiceRows() {
    m_engine = new QComboBox(this);
    // The engine's value travels as item data, so neither the order nor the caption of the items
    // matters to settings() and setSettings().
    m_engine->addItem(QStringLiteral("Open JTalk"), int(SpeechSettings::Engine::OpenJTalk));
    m_engine->addItem(QStringLiteral("espeak-ng"), int(SpeechSettings::Engine::Espeak));
    auto* form = static_cast<QFormLayout*>(layout());
    form->addRow(QStringLiteral("音声エンジン"), m_engine);
    m_voiceFile = new QLineEdit(this);
    // Shows only while the field is empty, naming the shipped voice.
    m_voiceFile->setPlaceholderText(
        QStringLiteral("同梱の声（%1）")
            .arg(QFileInfo(OpenJTalkVoice::shippedVoiceFile()).fileName()));
    m_voiceFile->setMinimumWidth(260);
    m_chooseVoice = new QPushButton(QStringLiteral("参照..."), this);
    connect(m_chooseVoice, &QPushButton::clicked, this, &SpeechSettingsDialog::chooseVoiceFile);
    auto* row = new QHBoxLayout;
    row->addWidget(m_voiceFile);
    row->addWidget(m_chooseVoice);
    form->addRow(QStringLiteral("声のファイル"), row);
    // Connected only now, because adding the first item already changes the current index, and
    // showEngine() needs the field and the button to exist.
    connect(m_engine, &QComboBox::currentIndexChanged, this, &SpeechSettingsDialog::showEngine);
}

void SpeechSettingsDialog::chooseVoiceFile() {
    const QChar nul(0);
    // The caption and the pattern each end with a NUL, and one more NUL ends the list.
    const QString filter = QStringLiteral("HTS 音声ファイル(*.htsvoice)") + nul +
                           QStringLiteral("*.htsvoice") + nul + nul;
    const QString file = FileChooser::chooseFile(this, filter, m_voiceFile->text(),
                                                 QStringLiteral("Open JTalk の声のファイル"));
    // An empty answer leaves the earlier path in place.
    if (!file.isEmpty())
        m_voiceFile->setText(file);
}

// The voice file is Open JTalk's alone.
void SpeechSettingsDialog::showEngine() {
    const bool openJTalk =
        m_engine->currentData().toInt() == int(SpeechSettings::Engine::OpenJTalk);
    // Disabling keeps the text, so settings() still returns the path while another engine is
    // chosen.
    m_voiceFile->setEnabled(openJTalk);
    m_chooseVoice->setEnabled(openJTalk);
}

QSlider* SpeechSettingsDialog::addRow(const QString& caption, int minimum, int maximum) {
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setRange(minimum, maximum);
    slider->setMinimumWidth(200);
    auto* value = new QLabel(this);
    value->setMinimumWidth(32);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label needs a text of its own at first, since valueChanged comes only when the number
    // changes.
    value->setNum(minimum);
    // With the label as context, the connection ends when the label is destroyed.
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
    values.engine = SpeechSettings::Engine(m_engine->currentData().toInt());
    // A field of blanks alone becomes an empty path.
    values.voiceFile = m_voiceFile->text().trimmed();
    values.englishRate = m_englishRate->value();
    values.englishVolume = m_englishVolume->value();
    return values;
}

void SpeechSettingsDialog::setSettings(const SpeechSettings& settings) {
    // Clamped first, so the widgets are given values within the settings' own limits.
    const SpeechSettings values = settings.clamped();
    m_rate->setValue(values.rate);
    m_pitch->setValue(values.pitch);
    m_volume->setValue(values.volume);
    m_engine->setCurrentIndex(m_engine->findData(int(values.engine)));
    m_voiceFile->setText(values.voiceFile);
    // Called directly because setCurrentIndex() sends no signal when the engine stays the same.
    showEngine();
    m_englishRate->setValue(values.englishRate);
    m_englishVolume->setValue(values.englishVolume);
}
