#include "SoundFixtures.h"

#include "sound/WavData.h"

#include <vector>

namespace SoundFixtures {

QByteArray toneWav(int amplitude, int loudMs, int silentMs) {
    // The device's own rate: no resampling blurs the levels tests compare.
    constexpr int rate = 44100;
    std::vector<qint16> samples;
    const int loud = rate * loudMs / 1000;
    for (int i = 0; i < loud; ++i)
        samples.push_back(qint16((i / 25) % 2 ? amplitude : -amplitude));
    samples.resize(size_t(loud + rate * silentMs / 1000), 0);
    return WavData::fromPcm16(samples, rate);
}

QByteArray noteMidi(int ms) {
    // 480 ticks per quarter at the default 120 bpm: one tick ~1.04 ms.
    const int ticks = ms * 480 / 500;
    QByteArray track;
    track += QByteArray::fromHex("00c000");   // piano
    track += QByteArray::fromHex("00903c7f"); // note on, middle C, loud
    track += char(0x80 | ((ticks >> 7) & 0x7F));
    track += char(ticks & 0x7F);
    track += QByteArray::fromHex("803c00");   // note off
    track += QByteArray::fromHex("00ff2f00"); // end of track
    QByteArray file = QByteArray::fromHex("4d546864000000060000000101e0");
    file += "MTrk";
    const int size = int(track.size());
    file += char((size >> 24) & 0xFF);
    file += char((size >> 16) & 0xFF);
    file += char((size >> 8) & 0xFF);
    file += char(size & 0xFF);
    return file + track;
}

} // namespace SoundFixtures
