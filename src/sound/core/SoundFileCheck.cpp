#include "sound/core/SoundFileCheck.h"

#include <QtEndian>
#include <algorithm>
#include <map>
#include <optional>

namespace SoundFileCheck {

namespace {

Verdict refuse(const QString& why) {
    return Verdict{false, why, 0};
}

Verdict judgeLength(double seconds) {
    if (seconds > maxSeconds)
        return refuse(QStringLiteral("音の長さ (%1 秒) が長すぎます。%2 秒までです。")
                          .arg(qint64(seconds))
                          .arg(maxSeconds));
    return Verdict{true, QString(), seconds};
}

// A forward reader over one chunk of bytes that never runs past its end.
class Reader {
public:
    Reader(const uchar* data, qsizetype size) : m_data(data), m_size(size) {}

    qsizetype left() const { return m_size - m_at; }
    bool atEnd() const { return m_at >= m_size; }
    const uchar* here() const { return m_data + m_at; }

    std::optional<uchar> byte() {
        if (atEnd())
            return std::nullopt;
        return m_data[m_at++];
    }
    bool skip(qint64 count) {
        if (count < 0 || count > left())
            return false;
        m_at += qsizetype(count);
        return true;
    }
    // A MIDI variable-length number: at most four bytes of seven bits.
    std::optional<quint32> vlq() {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::optional<uchar> b = byte();
            if (!b)
                return std::nullopt;
            value = (value << 7) | (*b & 0x7F);
            if ((*b & 0x80) == 0)
                return value;
        }
        return std::nullopt;
    }

private:
    const uchar* m_data;
    qsizetype m_size;
    qsizetype m_at = 0;
};

// ------------------------------------------------------------------ MIDI

struct Track {
    quint64 ticks = 0;                 // length in ticks
    std::map<quint64, quint32> tempos; // tick -> microseconds per quarter
};

// Walks the events of one track; nullopt when an event runs past its end,
// a data byte comes without any status to belong to, or the track has no
// end-of-track event: the mixer's MIDI reader reads on past the chunk until
// it finds one, so the chunk's length alone bounds nothing.
std::optional<Track> readTrack(Reader events) {
    Track track;
    int status = 0;
    bool ended = false;
    while (!events.atEnd() && !ended) {
        const std::optional<quint32> delta = events.vlq();
        if (!delta)
            return std::nullopt;
        track.ticks += *delta;
        std::optional<uchar> first = events.byte();
        if (!first)
            return std::nullopt;
        int command = *first;
        bool dataTaken = false;
        if (command < 0x80) { // running status: the byte is data
            if (status == 0)
                return std::nullopt;
            command = status;
            dataTaken = true;
        }
        if (command == 0xFF) {
            const std::optional<uchar> type = events.byte();
            const std::optional<quint32> length = type ? events.vlq() : std::nullopt;
            if (!length)
                return std::nullopt;
            // The mixer reads three bytes for a tempo whatever its length
            // says, and would read the events after it out of step.
            if (*type == 0x51 && *length != 3)
                return std::nullopt;
            const uchar* data = events.here();
            if (!events.skip(*length))
                return std::nullopt;
            ended = *type == 0x2F;
            if (*type == 0x51) {
                const quint32 tempo = (quint32(data[0]) << 16) | (quint32(data[1]) << 8) | data[2];
                track.tempos[track.ticks] = std::max<quint32>(tempo, 1);
            }
        } else if (command == 0xF0 || command == 0xF7) {
            const std::optional<quint32> length = events.vlq();
            if (!length || !events.skip(*length))
                return std::nullopt;
            status = 0;
        } else if (command >= 0x80 && command < 0xF0) {
            status = command;
            const int dataBytes = (command >= 0xC0 && command < 0xE0) ? 1 : 2;
            if (!events.skip(dataBytes - (dataTaken ? 1 : 0)))
                return std::nullopt;
        } else {
            return std::nullopt; // a system message a file may not hold
        }
    }
    if (!ended)
        return std::nullopt;
    return track;
}

// Seconds from tick 0 to `end` under a tempo map (500 000 us per quarter
// until the first change).
double secondsOf(quint64 end, const std::map<quint64, quint32>& tempos, int ticksPerQuarter) {
    double micro = 0;
    quint64 at = 0;
    quint32 tempo = 500000;
    for (const auto& [tick, next] : tempos) {
        if (tick >= end)
            break;
        micro += double(tick - at) * tempo;
        at = tick;
        tempo = next;
    }
    micro += double(end - at) * tempo;
    return micro / 1e6 / ticksPerQuarter;
}

// The frame rates a frame-timed MIDI file may state. Any other (a rate of
// one frame a second is read as zero ticks a quarter by the mixer, whose
// song then never ends) is refused.
bool isSmpteRate(int framesPerSecond) {
    return framesPerSecond == 24 || framesPerSecond == 25 || framesPerSecond == 29 ||
           framesPerSecond == 30;
}

// How the mixer's MIDI player reads a frame-timed division: the rate
// divided by 256 towards zero, times the ticks a frame.
int playerTicksPerQuarter(int division) {
    return -(division / 256) * (division & 0xFF);
}

QString truncatedTrack(int track) {
    return QStringLiteral("MIDI ファイルの %1 番目のトラックが壊れています。").arg(track);
}

// -------------------------------------------------------------------- WAV

struct WaveFormat {
    int tag = 0;
    int channels = 0;
    quint32 rate = 0;
    int blockAlign = 0;
    int bits = 0;
};

std::optional<WaveFormat> readFormat(const uchar* data, quint32 length) {
    if (length < 16)
        return std::nullopt;
    WaveFormat format;
    format.tag = qFromLittleEndian<quint16>(data);
    format.channels = qFromLittleEndian<quint16>(data + 2);
    format.rate = qFromLittleEndian<quint32>(data + 4);
    format.blockAlign = qFromLittleEndian<quint16>(data + 12);
    format.bits = qFromLittleEndian<quint16>(data + 14);
    if (format.tag == 0xFFFE) { // extensible: the real tag leads the sub-format
        if (length < 26)
            return std::nullopt;
        format.tag = qFromLittleEndian<quint16>(data + 24);
    }
    return format;
}

// Frames of sound in `dataBytes`, for the encodings the mixer decodes.
std::optional<double> framesOf(const WaveFormat& format, qint64 dataBytes) {
    switch (format.tag) {
    case 1: // PCM
    case 3: // IEEE float
    case 6: // A-law
    case 7: // mu-law
        if (format.blockAlign == 0)
            return std::nullopt;
        return double(dataBytes) / format.blockAlign;
    case 2:    // MS ADPCM
    case 0x11: // IMA ADPCM: four bits a sample, a little less with headers
        return double(dataBytes) * 2 / format.channels;
    default:
        return std::nullopt;
    }
}

} // namespace

Verdict checkMidi(QByteArrayView bytes) {
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    Reader file(data, bytes.size());
    if (bytes.size() < 14 || QByteArrayView(bytes.data(), 4) != "MThd")
        return refuse(QStringLiteral("MIDI ファイルではありません。"));
    const quint32 headerLength = qFromBigEndian<quint32>(data + 4);
    if (headerLength < 6 || headerLength > quint64(bytes.size() - 8))
        return refuse(QStringLiteral("MIDI ファイルのヘッダーが壊れています。"));
    const int format = qFromBigEndian<quint16>(data + 8);
    const int trackCount = qFromBigEndian<quint16>(data + 10);
    const int division = qFromBigEndian<qint16>(data + 12);
    const bool smpte = division < 0;
    const int framesPerSecond = smpte ? -(division >> 8) : 0;
    const int ticksPerUnit = smpte ? (division & 0xFF) : division;
    if (format > 2 || trackCount == 0 || ticksPerUnit <= 0 ||
        (smpte && !isSmpteRate(framesPerSecond)))
        return refuse(QStringLiteral("MIDI ファイルのヘッダーが正しくありません。"));
    file.skip(8 + headerLength);

    // Every chunk must lie inside the file; the tracks are walked event by
    // event. Independent sequences (format 2) play one after another.
    std::map<quint64, quint32> tempos;
    quint64 end = 0;
    quint64 offset = 0;
    int tracks = 0;
    while (tracks < trackCount && file.left() >= 8) {
        const uchar* chunk = file.here();
        const quint32 length = qFromBigEndian<quint32>(chunk + 4);
        file.skip(8);
        if (length > quint64(file.left()))
            return refuse(QStringLiteral("MIDI ファイルのトラックの長さ (%1 バイト) が"
                                         "ファイルの残り (%2 バイト) を超えています。")
                              .arg(length)
                              .arg(file.left()));
        const uchar* body = file.here();
        file.skip(length);
        if (QByteArrayView(reinterpret_cast<const char*>(chunk), 4) != "MTrk")
            continue;
        ++tracks;
        const std::optional<Track> track = readTrack(Reader(body, length));
        if (!track)
            return refuse(truncatedTrack(tracks));
        for (const auto& [tick, tempo] : track->tempos)
            tempos[offset + tick] = tempo;
        end = std::max(end, offset + track->ticks);
        if (format == 2)
            offset += track->ticks;
    }
    if (tracks < trackCount)
        return refuse(
            QStringLiteral("MIDI ファイルのトラックが %1 本のはずが %2 本しかありません。")
                .arg(trackCount)
                .arg(tracks));
    // A frame-timed song is bounded by its frames, but the mixer's own MIDI
    // player reads such a division as ticks a quarter note under the tempo
    // map; the longer of the two readings is what may be decoded.
    const double seconds = smpte ? std::max(double(end) / (framesPerSecond * ticksPerUnit),
                                            secondsOf(end, tempos, playerTicksPerQuarter(division)))
                                 : secondsOf(end, tempos, ticksPerUnit);
    return judgeLength(seconds);
}

Verdict checkWave(QByteArrayView bytes) {
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    if (bytes.size() < 12 || QByteArrayView(bytes.data(), 4) != "RIFF" ||
        QByteArrayView(bytes.data() + 8, 4) != "WAVE")
        return refuse(QStringLiteral("WAV ファイルではありません。"));
    Reader file(data + 12, bytes.size() - 12);
    std::optional<WaveFormat> format;
    while (file.left() >= 8) {
        const uchar* chunk = file.here();
        const QByteArrayView id(reinterpret_cast<const char*>(chunk), 4);
        const quint32 length = qFromLittleEndian<quint32>(chunk + 4);
        file.skip(8);
        if (id == "data") {
            if (!format)
                return refuse(QStringLiteral("WAV ファイルの形式の情報がありません。"));
            // A recording cut short keeps what it has; but the decoder
            // allocates what the chunk claims before it reads, so the claim
            // may not go past what a sound file may hold.
            if (length > maxFileBytes)
                return refuse(QStringLiteral("WAV ファイルの音のデータの長さ (%1 バイト) が"
                                             "正しくありません。")
                                  .arg(length));
            const qint64 dataBytes = std::min<qint64>(length, file.left());
            const std::optional<double> frames = framesOf(*format, dataBytes);
            if (!frames)
                return refuse(QStringLiteral("この WAV ファイルの形式 (%1) は再生できません。")
                                  .arg(format->tag));
            return judgeLength(*frames / format->rate);
        }
        if (length > quint64(file.left()))
            return refuse(QStringLiteral("WAV ファイルの部分の長さが正しくありません。"));
        if (id == "fmt ") {
            format = readFormat(file.here(), length);
            if (!format || format->channels < 1 || format->channels > 8 || format->rate < 1000 ||
                format->rate > 384000 || format->bits > 64)
                return refuse(QStringLiteral("WAV ファイルの形式の情報が正しくありません。"));
        }
        if (!file.skip(length + (length & 1))) // chunks are padded to even lengths
            file.skip(length);
    }
    return refuse(QStringLiteral("WAV ファイルに音のデータがありません。"));
}

Verdict check(QByteArrayView bytes, Kind kind) {
    return kind == Kind::Midi ? checkMidi(bytes) : checkWave(bytes);
}

} // namespace SoundFileCheck
