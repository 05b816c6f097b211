#pragma once

#include "sound/core/SpeechSettings.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;

// The speech engine's own settings dialog: the engine (Open JTalk or
// espeak-ng) and Open JTalk's voice file, then rate, pitch and volume of
// the voice, then rate and volume of the English voice, each a slider with
// its value beside it.
class SpeechSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SpeechSettingsDialog(QWidget* owner = nullptr);

    SpeechSettings settings() const;
    void setSettings(const SpeechSettings& settings);

    QSlider* rateSlider() const { return m_rate; }
    QSlider* pitchSlider() const { return m_pitch; }
    QSlider* volumeSlider() const { return m_volume; }
    QComboBox* engineBox() const { return m_engine; }
    // Empty for the shipped voice.
    QLineEdit* voiceFileEdit() const { return m_voiceFile; }
    QPushButton* voiceFileButton() const { return m_chooseVoice; }
    QSlider* englishRateSlider() const { return m_englishRate; }
    QSlider* englishVolumeSlider() const { return m_englishVolume; }

private:
    QSlider* addRow(const QString& caption, int minimum, int maximum);
    void addVoiceRows();
    void chooseVoiceFile();
    void showEngine();

    QComboBox* m_engine = nullptr;
    QLineEdit* m_voiceFile = nullptr;
    QPushButton* m_chooseVoice = nullptr;
    QSlider* m_rate = nullptr;
    QSlider* m_pitch = nullptr;
    QSlider* m_volume = nullptr;
    QSlider* m_englishRate = nullptr;
    QSlider* m_englishVolume = nullptr;
};
