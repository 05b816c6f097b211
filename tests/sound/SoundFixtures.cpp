#include "SoundFixtures.h"

#include "sound/core/WavData.h"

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

namespace {

QByteArray vlq(int value) {
    QByteArray bytes(1, char(value & 0x7F));
    while (value >>= 7)
        bytes.prepend(char(0x80 | (value & 0x7F)));
    return bytes;
}

QByteArray midiFile(const QByteArray& track) {
    QByteArray file = QByteArray::fromHex("4d546864000000060000000101e0");
    file += "MTrk";
    const int size = int(track.size());
    file += char((size >> 24) & 0xFF);
    file += char((size >> 16) & 0xFF);
    file += char((size >> 8) & 0xFF);
    file += char(size & 0xFF);
    return file + track;
}

} // namespace

QByteArray tuneMidi(int seconds) {
    // 480 ticks per quarter at 120 bpm: 240 ticks are 250 ms.
    QByteArray track = QByteArray::fromHex("00c000");
    for (int note = 0; note < seconds * 4; ++note) {
        const char pitch = char(48 + (note * 7) % 24);
        track += vlq(note == 0 ? 0 : 48) + char(0x90) + pitch + char(0x7F);
        track += vlq(192) + char(0x80) + pitch + char(0);
    }
    return midiFile(track + QByteArray::fromHex("00ff2f00"));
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
    return midiFile(track);
}

QByteArray midiTrackClaimingGigabytes() {
    QByteArray file = noteMidi(500);
    const char claimed[] = {char(0xDC), 0, 0, 0};
    file.replace(18, 4, claimed, 4);
    return file.leftJustified(89, char(0x7F), true);
}

} // namespace SoundFixtures
