#pragma once

#include <QByteArray>
#include <QTimer>

class SoundChunk;

// One voice's speech on the speech channel: a WAV file in memory converted
// to the device's format, freed (which halts the channel where it plays
// it) when the next one plays, on release and at the end, and soon after it
// has played out: an announcement's samples (most of a megabyte for a few
// seconds) are not kept for the minutes until the next one.
class SpeechChunk {
public:
    SpeechChunk();
    ~SpeechChunk() { release(); }
    SpeechChunk(const SpeechChunk&) = delete;
    SpeechChunk& operator=(const SpeechChunk&) = delete;

    // Plays `wav` at `volume` (0 to SpeechSettings::maxVolume) in place of
    // this voice's speech before; nothing when the device cannot open or
    // the bytes are no WAV file SDL reads.
    void play(const QByteArray& wav, int volume);
    void release();
    // This speech is what the speech channel is playing now.
    bool isPlaying() const;
    // Samples are held: playing, or played out less than a check ago.
    bool holdsSamples() const { return m_chunk != nullptr; }

private:
    // How often a held chunk is looked at to see whether it has ended.
    static constexpr int endCheckMs = 250;

    void releaseIfPlayedOut();

    SoundChunk* m_chunk = nullptr;
    QTimer m_endCheck;
};
