#pragma once

#include "sound/core/EnglishRoute.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// One message between the board and the English voice's helper process
// (fareboard-english-voice), which makes the English announcements where
// the reader's dictionary and the voice cost the board nothing.
//
// On the wire a message is its length (4 bytes, little-endian) and then its
// bytes; the board sends a request and reads its one reply before the next:
//   WorkOut (a route)               -> WorkedOut (names, texts, voice name)
//   Synthesize (a text at a rate)   -> Synthesized (a WAV file, empty
//                                      without a voice)
struct EnglishVoiceMessage {
    enum class Kind : quint8 { WorkOut = 1, Synthesize, WorkedOut, Synthesized };
    // What reading a message gave.
    enum class Read { Message, Closed, OverBudget, OverTime, Failed };

    Kind kind = Kind::WorkOut;
    EnglishRoute route; // WorkOut
    QString text;       // Synthesize
    int ratePercent = 100;
    QStringList names; // WorkedOut
    QStringList texts;
    QString voiceName;
    QByteArray wav; // Synthesized

    static EnglishVoiceMessage workOut(const EnglishRoute& route);
    static EnglishVoiceMessage synthesize(const QString& text, int ratePercent);

    // The message's bytes, without the length; decoded() gives it back, and
    // nothing for bytes that are no whole message.
    QByteArray encoded() const;
    static std::optional<EnglishVoiceMessage> decoded(const QByteArray& bytes);

    // Writes the length and `bytes` to `fd`; false when it is closed. The
    // board writes to its socket without SIGPIPE; the helper's output may
    // be any file, and a helper whose board is gone may as well die of it.
    enum class To { Socket, File };
    static bool write(int fd, const QByteArray& bytes, To to);
    // Reads one message's bytes from `fd`, at most `maxBytes` of them, within
    // `timeoutMs` (-1: no limit). Closed when the other end is gone before
    // the message begins.
    static Read read(int fd, qint64 maxBytes, int timeoutMs, QByteArray* bytes);
};
