#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class ReadingDictionary;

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

    // Tells `done`, once and on the user-interface thread, whether the
    // engine could start: at once for an engine that is ready when made,
    // later for one that loads its dictionary and voice in the background.
    // Until then it must not be asked to speak.
    virtual void whenStarted(std::function<void(bool started)> done) { done(true); }

    // The operator's reading entries of the route just set, for the texts
    // spoken from now on. `version` names them: the same version means the
    // same entries, so that speech made under it earlier still holds. An
    // engine that reads no Japanese ignores them.
    virtual void setReadings(const ReadingDictionary& entries, const QString& version) {
        (void)entries;
        (void)version;
    }
    // The texts the route just set will speak, so that an engine slow to
    // start a synthesis can make their speech ahead, in the background,
    // and speak each at once when asked. A later call replaces the list.
    virtual void prepare(const QStringList& texts) { (void)texts; }
    // Plays a recorded announcement (a WAV file) in place of speaking
    // `text`, the way speak() would: it stops what is playing and returns
    // at once. An engine that cannot play recordings speaks the text.
    virtual void playRecording(const QString& wavFile, const QString& text) {
        (void)wavFile;
        speak(text);
    }
};
