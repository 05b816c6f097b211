#pragma once

#include "sound/core/EnglishVoiceMessage.h"

#include <QString>
#include <memory>
#include <sys/types.h>

class HelperProcess;

// The board's end of the English voice's helper process
// (fareboard-english-voice): the reader's MeCab dictionary and Flite's
// voice live there, not in the board. The helper is started at the first
// request, from the calling thread, whose priority it inherits; it lives
// until this object goes (it is killed then), or until the board is gone
// (its input closes, and it ends).
//
// A helper that dies, hangs, answers garbage or more than its budget is
// ended, started again and asked again, once per request, so that no
// announcement is lost to it. Where it cannot be started at all (not
// installed) or fails again at once, ask() says Unavailable from then on,
// after one line on standard error: the caller then does the work itself.
//
// ask() blocks the calling thread until the reply: call it on a worker.
class EnglishVoiceHelper {
public:
    static constexpr const char* programName = "fareboard-english-voice";

    struct Budget {
        int milliseconds = 30000;             // for one reply
        qint64 replyBytes = qint64(16) << 20; // some minutes of speech
    };
    enum class Outcome { Answered, Unavailable };
    struct Answer {
        Outcome outcome = Outcome::Unavailable;
        EnglishVoiceMessage reply;
    };

    EnglishVoiceHelper();
    ~EnglishVoiceHelper();
    EnglishVoiceHelper(const EnglishVoiceHelper&) = delete;
    EnglishVoiceHelper& operator=(const EnglishVoiceHelper&) = delete;

    Answer ask(const EnglishVoiceMessage& request);

    // The running helper's process id; -1 when none runs.
    pid_t processId() const;

    // The helper program: set by setProgram(), else the one beside the
    // executable or in ../libexec/fareboard; empty when there is none.
    static QString program();
    static void setProgram(const QString& path);
    // What every request may take (tests shorten it).
    static Budget budget();
    static void setBudget(const Budget& budget);

private:
    bool start();
    void end();
    bool attempt(const EnglishVoiceMessage& request, EnglishVoiceMessage* reply);
    void giveUp(const QString& why);

    std::unique_ptr<HelperProcess> m_process;
    int m_socket = -1;
    bool m_gaveUp = false;
};
