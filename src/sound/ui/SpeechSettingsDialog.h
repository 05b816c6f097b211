#pragma once

#include "sound/core/SpeechSettings.h"

#include <QDialog>

class QSlider;

// The speech engine's own settings dialog: rate, pitch and volume of the
// voice, then rate and volume of the English voice, each a slider with its
// value beside it.
class SpeechSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SpeechSettingsDialog(QWidget* owner = nullptr);

    SpeechSettings settings() const;
    void setSettings(const SpeechSettings& settings);

    QSlider* rateSlider() const { return m_rate; }
    QSlider* pitchSlider() const { return m_pitch; }
    QSlider* volumeSlider() const { return m_volume; }
    QSlider* englishRateSlider() const { return m_englishRate; }
    QSlider* englishVolumeSlider() const { return m_englishVolume; }

private:
    QSlider* addRow(const QString& caption, int minimum, int maximum);

    QSlider* m_rate = nullptr;
    QSlider* m_pitch = nullptr;
    QSlider* m_volume = nullptr;
    QSlider* m_englishRate = nullptr;
    QSlider* m_englishVolume = nullptr;
};
