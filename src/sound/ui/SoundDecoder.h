#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Turns a sound file's bytes into samples for the mixer, where a decoder
// that hangs or eats memory can do no harm: in the helper program
// fareboard-sound-decoder, which is stopped when it runs past its time or
// memory budget. Without the helper (not installed) only WAV files are read,
// in this process by SDL's own reader, on the calling thread, with only the
// file check before it; MIDI files then stay silent.
//
// decode() blocks its caller for at most the time budget; the sound player
// calls it on a worker thread, never on the window thread.
class SoundDecoder {
public:
    // The mixer device's sample format, which the samples are made in.
    struct Spec {
        int frequency = 44100;
        quint16 format = 0;
        int channels = 2;
        int bytesPerSecond() const;
    };
    struct Budget {
        int milliseconds = 5000;
        qint64 memoryBytes = qint64(1) << 30;
    };
    // NoMixer: the helper cannot load the mixer library it decodes with.
    enum class Outcome { Decoded, Undecodable, OverTime, OverMemory, NoMixer };
    struct Result {
        Outcome outcome = Outcome::Undecodable;
        QByteArray samples;
    };

    // The samples of `file` (a whole WAV or MIDI file), at most
    // `maxSampleBytes` of them.
    static Result decode(const QByteArray& file, const Spec& spec, qint64 maxSampleBytes,
                         const Budget& budget);

    // The helper program: set by setProgram(), else the one beside the
    // executable or in ../libexec/fareboard; empty when there is none.
    static QString program();
    static void setProgram(const QString& path);

    // The budget every decode gets (tests shorten it).
    static Budget budget();
    static void setBudget(const Budget& budget);

private:
    static Result decodeInProcess(const QByteArray& file, const Spec& spec, qint64 maxSampleBytes);
    static Result decodeInHelper(const QString& helper, const QByteArray& file, const Spec& spec,
                                 qint64 maxSampleBytes, const Budget& budget);
};
