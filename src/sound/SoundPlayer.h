#pragma once

#include "sound/SoundCache.h"

#include <QString>

struct Mix_Chunk;

// The state behind the sound player's channels: the decoded-sound cache and
// the mixer calls. One instance for the program.
class SoundPlayer {
public:
    static SoundPlayer& instance();

    // Starts `path` from its beginning on `channel`; false when nothing
    // plays (no device, or the file cannot be decoded).
    bool play(int channel, const QString& path);
    // Returns when `channel` has finished what play() started, or earlier
    // when that sound is stopped or replaced.
    void waitForEnd(int channel);
    void stop(int channel);
    void stopAll();
    bool isPlaying(int channel) const;

private:
    SoundPlayer();
    int lengthMs(const Mix_Chunk* chunk) const;

    SoundCache m_cache;
    quint64 m_startGeneration[4] = {};
    int m_playingLengthMs[4] = {};
};
