// fareboard-english-voice BOARD_PID
//
// The English voice of the board's bilingual announcements, in a process of
// its own: the reader that gives stop names their readings (MeCab and its
// dictionary) and the English voice (Flite, or espeak-ng) cost the board
// nothing. The board starts it when English is first needed and speaks
// EnglishVoiceMessage over its standard input and output: a route to work
// out (the stops' English names and the announcements' English), a text to
// synthesize (a WAV file). It ends when its input closes, which is also
// when the board is gone, however it ended.

#include "sound/core/EnglishVoiceMessage.h"
#include "sound/core/EnglishWork.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// A route with its readings file (at most 4 MB) is far below this.
constexpr qint64 maxRequestBytes = qint64(64) << 20;

EnglishVoiceMessage answer(EnglishWork& work, const EnglishVoiceMessage& request) {
    EnglishVoiceMessage reply;
    if (request.kind == EnglishVoiceMessage::Kind::WorkOut) {
        const EnglishWork::Names made = work.workOut(request.route);
        reply.kind = EnglishVoiceMessage::Kind::WorkedOut;
        reply.names = made.names;
        reply.texts = made.texts;
        reply.voiceName = made.voiceName;
    } else {
        reply.kind = EnglishVoiceMessage::Kind::Synthesized;
        reply.wav = work.synthesize(request.text, request.ratePercent);
    }
    return reply;
}

bool isRequest(const EnglishVoiceMessage& message) {
    return message.kind == EnglishVoiceMessage::Kind::WorkOut ||
           message.kind == EnglishVoiceMessage::Kind::Synthesize;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    // Also gone when the board is killed while a request is being made
    // (its input would close only after that).
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != pid_t(std::atol(argv[1])))
        return 0;
    EnglishWork work;
    for (;;) {
        QByteArray bytes;
        const EnglishVoiceMessage::Read got =
            EnglishVoiceMessage::read(STDIN_FILENO, maxRequestBytes, -1, &bytes);
        // The board is gone or done: nothing here needs closing in order.
        if (got == EnglishVoiceMessage::Read::Closed)
            std::_Exit(0);
        const std::optional<EnglishVoiceMessage> request = got == EnglishVoiceMessage::Read::Message
                                                               ? EnglishVoiceMessage::decoded(bytes)
                                                               : std::nullopt;
        if (!request || !isRequest(*request))
            std::_Exit(3); // the board starts another
        if (!EnglishVoiceMessage::write(STDOUT_FILENO, answer(work, *request).encoded(),
                                        EnglishVoiceMessage::To::File))
            std::_Exit(0);
    }
}
