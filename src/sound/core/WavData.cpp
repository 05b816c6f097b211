/*
 * Wraps 16-bit PCM samples in a RIFF WAVE header, takes them out of one again, and changes the
 * rate of mono samples. The reader takes mono only, so what the writer makes with two channels
 * does not come back through it. Both directions fix the byte order as little-endian, whatever the
 * machine.
 */
#include "sound/core/WavData.h"

#include <QDataStream>
#include <QIODevice>
#include <algorithm>
#include <cmath>

namespace WavData {

QByteArray fromPcm16(const std::vector<qint16>& samples, int sampleRate, int channels) {
    const quint32 dataBytes = quint32(samples.size() * sizeof(qint16));
    const quint16 blockAlign = quint16(channels * 2);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 100 samples are 200 data bytes, so 236 is
    // written in a file of 244.
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(channels) << quint32(sampleRate)
        << quint32(sampleRate * blockAlign) << blockAlign << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (qint16 sample : samples)
        out << sample;
    return bytes;
}

namespace {

// The caller must have checked that four bytes exist from `at`.
quint32 le32(const QByteArray& bytes, qsizetype at) {
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 le16(const QByteArray& bytes, qsizetype at) {
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

} // namespace

bool toPcm16(const QByteArray& bytes, std::vector<qint16>& samples, int& sampleRate) {
    if (!looksLikeWav(bytes))
        return false;
    bool formatSeen = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qint64 size = le32(bytes, at + 4);
        const qsizetype body = at + 8;
        // Compared by subtraction in 64 bits, so a huge declared size can neither wrap nor turn
        // negative.
        if (size > bytes.size() - body)
            return false;
        if (id == "fmt ") {
            if (size < 16 || le16(bytes, body) != 1 || le16(bytes, body + 2) != 1 ||
                le16(bytes, body + 14) != 16)
                return false;
            sampleRate = int(le32(bytes, body + 4));
            formatSeen = sampleRate > 0;
        } else if (id == "data") {
            if (!formatSeen)
                return false;
            samples.resize(size_t(size / 2));
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = qint16(le16(bytes, body + qsizetype(2 * i)));
            return true;
        }
        // An odd-sized chunk is followed by a pad byte: after size 5 the next id is 6 bytes on.
        at = body + qsizetype(size) + (size & 1);
    }
    return false;
}

std::vector<qint16> resampled(const std::vector<qint16>& samples, int from, int to) {
    if (from == to || from <= 0 || to <= 0 || samples.empty())
        return samples;
    const size_t count = size_t(double(samples.size()) * to / from);
    std::vector<qint16> result(count);
    const double step = double(from) / to;
    for (size_t i = 0; i < count; ++i) {
        const double at = double(i) * step;
        const size_t left = std::min(size_t(at), samples.size() - 1);
        // The last sample has no right neighbour and is held: 4 samples doubled in rate give 8,
        // the last at position 3.5, where both sides are sample 3.
        const size_t right = std::min(left + 1, samples.size() - 1);
        const double fraction = at - double(left);
        result[i] = qint16(std::lround(samples[left] * (1 - fraction) + samples[right] * fraction));
    }
    return result;
}

bool looksLikeWav(const QByteArray& bytes) {
    return bytes.size() >= 44 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE";
}

} // namespace WavData
