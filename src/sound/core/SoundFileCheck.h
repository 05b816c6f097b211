#pragma once

#include <QByteArrayView>
#include <QString>

// Looks at a sound file's structure before any decoder sees it. The mixer's
// decoders trust the lengths a file states: a MIDI file of 89 bytes whose
// track claims gigabytes, or a song of days of silence, makes them allocate
// without end. What passes here is a whole file of the kind its name says,
// whose sound lasts at most maxSeconds.
namespace SoundFileCheck {

// The largest sound file read at all.
constexpr qint64 maxFileBytes = 64 * 1024 * 1024;
// The longest sound played; what it decodes to stays near 100 MB.
constexpr int maxSeconds = 600;

enum class Kind { Wave, Midi };

struct Verdict {
    bool playable = false;
    QString why;        // for a refused file: what is wrong, in Japanese
    double seconds = 0; // an upper bound of the sound's length
};

// The verdict on `bytes`, the whole file.
Verdict check(QByteArrayView bytes, Kind kind);

// The parts on their own, for the tests of each.
Verdict checkMidi(QByteArrayView bytes);
Verdict checkWave(QByteArrayView bytes);

} // namespace SoundFileCheck
