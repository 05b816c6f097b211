#pragma once

#include "sound/core/SpeechEngine.h"

#include <QStringList>

// A Japanese voice that says nothing and notes every text it was given, in
// a list the test owns, so the texts outlive the engine the board drops.
class RecordingSpeech : public SpeechEngine {
public:
    explicit RecordingSpeech(QStringList& spoken) : m_spoken(spoken) {}
    void speak(const QString& text) override { m_spoken << text; }
    void stop() override {}
    int status() const override { return 0; }
    void showSettings(QWidget*, const QString&) override {}

private:
    QStringList& m_spoken;
};
