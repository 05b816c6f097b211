#pragma once

#include "sound/ui/SoundCache.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>

class SoundChunk;

// The state behind the sound player's channels: the decoded-sound cache,
// the decoding of new sounds and the device's channels. One instance for the
// program, used on the window thread.
//
// A sound not decoded yet is read, checked and decoded on a worker thread
// (see SoundDecoder) and starts when it is ready, unless its channel was
// stopped or given another sound meanwhile. A sound that cannot be played
// (too large, damaged, over its decoding budget) is remembered as such, with
// a warning on the error output, until its file changes.
class SoundMixer {
public:
    enum class Start {
        Playing,  // started at once
        Decoding, // starts when decoded; see waitForStart()
        Silent,   // plays nothing: no device, or an unplayable sound
    };

    static SoundMixer& instance();

    // Starts `path` from its beginning on `channel`.
    Start play(int channel, const QString& path);
    // Returns once the sound last given to `channel` plays, or is known
    // not to; true when it plays. The operator's input is held meanwhile.
    bool waitForStart(int channel);
    // Returns when `channel` has finished what play() started, or earlier
    // when that sound is stopped or replaced.
    void waitForEnd(int channel);
    void stop(int channel);
    void stopAll();
    // Whether `channel` plays, or waits to play, a sound.
    bool isBusy(int channel) const;

private:
    struct Waiter {
        int channel;
        quint64 request;
    };

    SoundMixer();
    ~SoundMixer();
    void decodeLater(int channel, const SoundCache::Version& version, const QString& path);
    void finishDecode(const SoundCache::Version& version, const QByteArray& samples);
    bool start(int channel, SoundChunk* chunk);
    int lengthMs(const SoundChunk* chunk) const;

    SoundCache m_cache;
    quint64 m_request[4] = {};    // counts the plays and stops of each channel
    quint64 m_waitingFor[4] = {}; // the request waiting for its decoding, or 0
    quint64 m_startGeneration[4] = {};
    int m_playingLengthMs[4] = {};
    QHash<QString, QList<Waiter>> m_decoding; // by file version
    QObject m_receiver;                       // where decodings report back
    QThreadPool m_pool;                       // destroyed first: no late report
};
