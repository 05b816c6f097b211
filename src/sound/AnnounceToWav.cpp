// announce2wav BROADCAST-FILE ITEM OUT.wav
// Speaks item ITEM (1-based) of a broadcast file with the program's own
// reading and voice and writes the speech as a WAV file; prints the kana
// the voice was given.
#include "sound/BroadcastFile.h"
#include "sound/SpeechSettings.h"
#include "sound/SpeechSynthesizer.h"
#include "sound/WavData.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        err << "usage: announce2wav BROADCAST-FILE ITEM OUT.wav\n";
        return 2;
    }
    const BroadcastFile::Result file = BroadcastFile::read(args[1]);
    const int item = args[2].toInt();
    if (file.failure != BroadcastFile::Failure::None || item < 1 || item > file.items.size()) {
        err << "cannot read item " << args[2] << " of " << args[1] << "\n";
        return 1;
    }
    SpeechSynthesizer synthesizer;
    if (!synthesizer.isValid()) {
        err << "MeCab or espeak-ng cannot start\n";
        return 1;
    }
    const QString text = file.items[item - 1].AnnounceText;
    QTextStream(stdout) << text << "\n" << synthesizer.reading(text) << "\n";
    const std::vector<qint16> samples = synthesizer.synthesize(
        text, SpeechSettings::load(SpeechSettings::defaultFile()), [] { return false; });
    QFile out(args[3]);
    if (samples.empty() || !out.open(QIODevice::WriteOnly) ||
        out.write(WavData::fromPcm16(samples, synthesizer.sampleRate())) < 0) {
        err << "cannot write " << args[3] << "\n";
        return 1;
    }
    return 0;
}
