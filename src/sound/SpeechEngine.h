#pragma once

#include <QString>

class QWidget;

// What the broadcast needs of a speech engine. speak() returns while the
// speech goes on; stop() is harmless when silent; status() is -1 only when
// the engine has failed; the settings dialog belongs to `owner`.
class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;
    virtual void speak(const QString& text) = 0;
    virtual void stop() = 0;
    virtual int status() const = 0;
    virtual void showSettings(QWidget* owner, const QString& title) = 0;
};
