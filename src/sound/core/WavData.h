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

// True when `bytes` start like a RIFF WAVE file.
bool looksLikeWav(const QByteArray& bytes);

} // namespace WavData
