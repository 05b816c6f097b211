#pragma once

#include <QString>
#include <functional>
#include <vector>

struct SpeechSettings;

// The Open JTalk voice. Debian ships Open JTalk as a program, not a
// library, so each text is spoken by a run of `open_jtalk` in a private
// temporary folder: the text in, a WAV file and a trace out. The run has a
// time and size budget and is killed when it is over either, or when the
// caller gives up; synthesize() blocks its caller meanwhile, so it belongs
// on a worker thread. Instances share nothing and may be used on
// different threads at once.
class OpenJTalkVoice {
public:
    struct Budget {
        int milliseconds = 20000;
        qint64 outputBytes = qint64(64) << 20; // the WAV file and the trace each
    };
    enum class Outcome { Spoken, Missing, Failed, OverTime, OverSize, Cancelled };
    struct Result {
        Outcome outcome = Outcome::Failed;
        std::vector<qint16> samples; // mono
        int sampleRate = 0;
        QString reading; // the katakana Open JTalk spoke
        // One Japanese line saying why it did not speak; empty when it did.
        QString problem;
    };

    // The morae a second at the default rate, like a recorded announcer.
    static constexpr double defaultMoraePerSecond = 7.0;
    // Silence at least this long after a full stop and at a comma.
    static constexpr int sentencePauseMs = 500;
    static constexpr int commaPauseMs = 250;

    // `text` spoken with the voice file, rate and pitch of `settings` (the
    // volume is the mixer's business). The helper inherits the scheduling
    // priority of the calling thread.
    static Result synthesize(const QString& text, const SpeechSettings& settings,
                             const std::function<bool()>& cancelled);

    // Why Open JTalk cannot speak with `settings`: the program, its
    // dictionary or the voice file missing; empty when it can.
    static QString missingPart(const SpeechSettings& settings);
    // The voice file `settings` name, the shipped one for none.
    static QString voiceFile(const SpeechSettings& settings);
    static QString shippedVoiceFile();

    // The program: set by setProgram(), else `open_jtalk` on the PATH.
    static QString program();
    static void setProgram(const QString& path);
    static void setDictionary(const QString& folder);
    static Budget budget();
    static void setBudget(const Budget& budget);

    // Open JTalk's own controls for the settings' rate and pitch.
    static QStringList voiceArguments(const SpeechSettings& settings);
};
