#pragma once

#include <QByteArray>

class SoundChunk;

// One voice's speech on the speech channel: a WAV file in memory converted
// to the device's format, freed (which halts the channel where it plays
// it) when the next one plays, on release and at the end.
class SpeechChunk {
public:
    SpeechChunk() = default;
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

private:
    SoundChunk* m_chunk = nullptr;
};
