/*
 * Packs messages into bytes and moves them over a file descriptor. encoded() writes a kind byte
 * and then that kind's fields, and decoded() reads them back in the same order. write() puts a
 * length in front, which read() takes first to know how much follows. After a read() that gave
 * anything but Message, the descriptor may stand in the middle of a message, so it cannot be used
 * for another.
 */
#include "sound/core/EnglishVoiceMessage.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QIODevice>
#include <QtEndian>

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int headerBytes = 4;
// Both ends are this program's own build.
constexpr QDataStream::Version streamVersion = QDataStream::Qt_6_4;

// One call may take just part of the data, so the loop goes on from where it stopped; a signal in
// between is no error.
bool writeAll(int fd, const char* data, qsizetype size, bool socket) {
    while (size > 0) {
        const ssize_t put =
            socket ? ::send(fd, data, size_t(size), MSG_NOSIGNAL) : ::write(fd, data, size_t(size));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data += put;
        size -= put;
    }
    return true;
}

// Reads exactly `size` bytes; Closed at an end of file before the first.
EnglishVoiceMessage::Read readAll(int fd, char* data, qsizetype size,
                                  const QDeadlineTimer& deadline) {
    using Read = EnglishVoiceMessage::Read;
    // Kept to tell an end of file before the first byte from one in the middle.
    const qsizetype wanted = size;
    while (size > 0) {
        // Worked out anew in each round, so bytes that trickle in cannot stretch the limit. It is
        // -1 for a deadline that never comes, which poll() also takes as no limit.
        const qint64 left = deadline.remainingTime();
        if (left == 0)
            return Read::OverTime;
        pollfd ready{fd, POLLIN, 0};
        // The cap keeps the 64-bit time within poll()'s int.
        const int polled = ::poll(&ready, 1, left < 0 ? -1 : int(qMin<qint64>(left, 1 << 30)));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled < 0)
            return Read::Failed;
        if (polled == 0)
            return Read::OverTime;
        const ssize_t got = ::read(fd, data, size_t(size));
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got < 0)
            return Read::Failed;
        // With 4 bytes wanted, an end of file at 4 left is Closed, at 2 left Failed.
        if (got == 0)
            return size == wanted ? Read::Closed : Read::Failed;
        data += got;
        size -= got;
    }
    return Read::Message;
}

} // namespace

EnglishVoiceMessage EnglishVoiceMessage::workOut(const EnglishRoute& route) {
    EnglishVoiceMessage message;
    message.kind = Kind::WorkOut;
    message.route = route;
    return message;
}

EnglishVoiceMessage EnglishVoiceMessage::synthesize(const QString& text, int ratePercent) {
    EnglishVoiceMessage message;
    message.kind = Kind::Synthesize;
    message.text = text;
    message.ratePercent = ratePercent;
    return message;
}

QByteArray EnglishVoiceMessage::encoded() const {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(streamVersion);
    // Must come first, as decoded() chooses the fields by it.
    out << quint8(kind);
    switch (kind) {
    case Kind::WorkOut:
        out << route;
        break;
    case Kind::Synthesize:
        out << text << qint32(ratePercent);
        break;
    case Kind::WorkedOut:
        out << names << texts << voiceName;
        break;
    case Kind::Synthesized:
        out << wav;
        break;
    }
    return bytes;
}

std::optional<EnglishVoiceMessage> EnglishVoiceMessage::decoded(const QByteArray& bytes) {
    QDataStream in(bytes);
    in.setVersion(streamVersion);
    quint8 kind = 0;
    in >> kind;
    EnglishVoiceMessage message;
    // The byte may hold a number that is no Kind; the switch sends it to default.
    message.kind = Kind(kind);
    qint32 rate = 0;
    switch (message.kind) {
    case Kind::WorkOut:
        in >> message.route;
        break;
    case Kind::Synthesize:
        in >> message.text >> rate;
        message.ratePercent = rate;
        break;
    case Kind::WorkedOut:
        in >> message.names >> message.texts >> message.voiceName;
        break;
    case Kind::Synthesized:
        in >> message.wav;
        break;
    default:
        return std::nullopt;
    }
    // Bytes cut short spoil the status, and bytes left over fail atEnd(); both are refused.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return message;
}

bool EnglishVoiceMessage::write(int fd, const QByteArray& bytes, To to) {
    char header[headerBytes];
    // For 300 bytes the header is 44, 1, 0, 0, since 300 = 1 * 256 + 44.
    qToLittleEndian<quint32>(quint32(bytes.size()), header);
    const bool socket = to == To::Socket;
    return writeAll(fd, header, headerBytes, socket) &&
           writeAll(fd, bytes.constData(), bytes.size(), socket);
}

EnglishVoiceMessage::Read EnglishVoiceMessage::read(int fd, qint64 maxBytes, int timeoutMs,
                                                    QByteArray* bytes) {
    // One deadline covers header and body together.
    const QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever)
                                                : QDeadlineTimer(timeoutMs));
    char header[headerBytes];
    if (const Read got = readAll(fd, header, headerBytes, deadline); got != Read::Message)
        return got;
    const quint32 size = qFromLittleEndian<quint32>(header);
    // Checked before the resize, so a wild length costs no memory. The body stays unread.
    if (qint64(size) > maxBytes)
        return Read::OverBudget;
    bytes->resize(qsizetype(size));
    const Read got = readAll(fd, bytes->data(), bytes->size(), deadline);
    // The header promised a body, so an end of file here is a broken message, not an orderly
    // close. A length of 0 reads nothing and gives Message.
    return got == Read::Closed ? Read::Failed : got;
}
