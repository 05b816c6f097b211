#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <vector>

// RIFF WAVE bytes of 16-bit PCM samples, so that synthesised speech (and
// test fixtures) reach the mixer through its ordinary WAV decoder, which
// converts them to the device's rate and layout.
namespace WavData {

// `samples` interleaved when `channels` > 1.
QByteArray fromPcm16(const std::vector<qint16>& samples, int sampleRate, int channels = 1);

// The samples and rate of a 16-bit PCM mono WAV file (what a speech
// synthesizer writes); false for anything else, also a truncated file.
bool toPcm16(const QByteArray& bytes, std::vector<qint16>& samples, int& sampleRate);

// Mono `samples` at `from` Hz taken to `to` Hz by linear interpolation:
// enough for speech, and cheap.
std::vector<qint16> resampled(const std::vector<qint16>& samples, int from, int to);

// True when `bytes` start like a RIFF WAVE file.
bool looksLikeWav(const QByteArray& bytes);

} // namespace WavData
