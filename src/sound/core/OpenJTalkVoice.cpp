/*
 * Runs the open_jtalk program once for each text and turns its two output files into samples and a
 * reading. synthesize() checks that the parts exist, writes the text into a temporary folder,
 * polls the child until it ends or breaks a limit, then decodes the WAV file and uses the trace to
 * lengthen the pauses. Program path, dictionary and budget are process-wide settings behind one
 * mutex; voice, rate and pitch come with each call.
 */
#include "sound/core/OpenJTalkVoice.h"

#include "platform/core/HelperProcess.h"
#include "platform/core/OutsideFile.h"
#include "sound/core/OpenJTalkTrace.h"
#include "sound/core/SpeechSettings.h"
#include "sound/core/WavData.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// How often a running synthesis is asked whether it is still wanted.
constexpr int pollMs = 20;
// The voice's own speed at -r 1.0, in morae a second (the shipped voice).
constexpr double voiceMoraePerSecond = 8.0;

// Guards the variables below. The getters return copies, so a caller can go on with its value
// while another thread sets a new one.
QMutex g_configLock;
QString g_program;
bool g_programSet = false;
QString g_dictionary = QStringLiteral("/var/lib/mecab/dic/open-jtalk/naist-jdic");
OpenJTalkVoice::Budget g_budget;

QString dictionary() {
    QMutexLocker lock(&g_configLock);
    return g_dictionary;
}

// Builds a fresh result, so samples decoded before a failure do not reach the caller.
OpenJTalkVoice::Result failure(OpenJTalkVoice::Outcome outcome, const QString& problem) {
    OpenJTalkVoice::Result result;
    result.outcome = outcome;
    result.problem = problem;
    return result;
}

// Reads what the run wrote, a regular file no larger than the budget.
bool readOutput(const QString& path, qint64 cap, QByteArray& bytes) {
    return OutsideFile::read(path, cap, bytes).ok();
}

} // namespace

QString OpenJTalkVoice::shippedVoiceFile() {
    return QStringLiteral(
        "/usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice");
}

QString OpenJTalkVoice::voiceFile(const SpeechSettings& settings) {
    return settings.voiceFile.isEmpty() ? shippedVoiceFile() : settings.voiceFile;
}

QString OpenJTalkVoice::program() {
    QMutexLocker lock(&g_configLock);
    if (!g_programSet)
        return QStandardPaths::findExecutable(QStringLiteral("open_jtalk"));
    return g_program;
}

void OpenJTalkVoice::setProgram(const QString& path) {
    QMutexLocker lock(&g_configLock);
    g_program = path;
    // A null path brings back the search on the PATH; an empty path that is not null stays set,
    // and missingPart() then reports the program as missing.
    g_programSet = !path.isNull();
}

void OpenJTalkVoice::setDictionary(const QString& folder) {
    QMutexLocker lock(&g_configLock);
    g_dictionary = folder;
}

OpenJTalkVoice::Budget OpenJTalkVoice::budget() {
    QMutexLocker lock(&g_configLock);
    return g_budget;
}

void OpenJTalkVoice::setBudget(const Budget& budget) {
    QMutexLocker lock(&g_configLock);
    g_budget = budget;
}

// Looks for the program, the dictionary and the voice in that order and names only the first one
// missing.
QString OpenJTalkVoice::missingPart(const SpeechSettings& settings) {
    const QString executable = program();
    if (executable.isEmpty() || !QFileInfo(executable).isExecutable())
        return QStringLiteral("Open JTalk (open_jtalk) がありません");
    if (!QFileInfo(dictionary()).isDir())
        return QStringLiteral("Open JTalk の辞書 %1 がありません").arg(dictionary());
    const QString voice = voiceFile(settings);
    if (!QFileInfo(voice).isFile())
        return QStringLiteral("音声ファイル %1 がありません").arg(voice);
    return QString();
}

// The rate setting keeps its espeak-ng scale (words a minute, 175 by
// default); Open JTalk takes a factor of its voice's own speed. The pitch
// setting's middle is the voice as recorded, its ends six half-tones away.
QStringList OpenJTalkVoice::voiceArguments(const SpeechSettings& settings) {
    const SpeechSettings values = settings.clamped();
    const SpeechSettings defaults;
    // At the default rate this is 7.0 / 8.0 = 0.875, and the factor grows in proportion to the
    // rate.
    const double speed =
        defaultMoraePerSecond / voiceMoraePerSecond * values.rate / double(defaults.rate);
    // The shift is counted from the default pitch, which gives 0.00.
    const double halfTones = (values.pitch - defaults.pitch) * 6.0 / (SpeechSettings::maxPitch / 2);
    return {QStringLiteral("-r"), QString::number(speed, 'f', 3), QStringLiteral("-fm"),
            QString::number(halfTones, 'f', 2)};
}

OpenJTalkVoice::Result OpenJTalkVoice::synthesize(const QString& text,
                                                  const SpeechSettings& settings,
                                                  const std::function<bool()>& cancelled) {
    if (const QString missing = missingPart(settings); !missing.isEmpty())
        return failure(Outcome::Missing, missing);
    // Only this user can read or replace what the run writes.
    QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("fareboard-jtalk-XXXXXX")));
    if (!folder.isValid())
        return failure(Outcome::Failed, QStringLiteral("一時フォルダーを作れません"));
    const QString input = folder.filePath(QStringLiteral("text.txt"));
    const QString wavFile = folder.filePath(QStringLiteral("speech.wav"));
    const QString traceFile = folder.filePath(QStringLiteral("trace.txt"));
    QFile textFile(input);
    // Flushing here brings a write error to light before the program is started, and the file is
    // closed before the child reads it.
    if (!textFile.open(QIODevice::WriteOnly) || textFile.write(text.toUtf8() + '\n') < 0 ||
        !textFile.flush())
        return failure(Outcome::Failed, QStringLiteral("一時ファイルに書けません"));
    textFile.close();

    // Copied once, so a setBudget() during the run does not change its limits.
    const Budget limits = budget();
    HelperProcess child;
    QElapsedTimer clock;
    clock.start();
    if (!child.start(program(),
                     QStringList{QStringLiteral("-x"), dictionary(), QStringLiteral("-m"),
                                 voiceFile(settings), QStringLiteral("-ow"), wavFile,
                                 QStringLiteral("-ot"), traceFile} +
                         voiceArguments(settings) + QStringList{input},
                     folder.path()))
        return failure(Outcome::Missing, QStringLiteral("Open JTalk を起動できません"));
    const auto abandon = [&child](Outcome why, const QString& problem) {
        child.kill();
        return failure(why, problem);
    };
    // Each round waits up to 20 ms, so cancelled() is asked about that often, on the calling
    // thread, and must hold a callable function.
    while (!child.waitForFinished(pollMs)) {
        if (cancelled())
            return abandon(Outcome::Cancelled, QString());
        if (clock.elapsed() > limits.milliseconds)
            return abandon(Outcome::OverTime, QStringLiteral("Open JTalk が %1 秒で終わりません")
                                                  .arg(limits.milliseconds / 1000.0));
        // A new QFileInfo each round reads the current size; one kept over the loop could answer
        // from its cache. A file not yet written counts as 0.
        if (QFileInfo(wavFile).size() > limits.outputBytes ||
            QFileInfo(traceFile).size() > limits.outputBytes)
            return abandon(Outcome::OverSize, QStringLiteral("Open JTalk の出力が大きすぎます"));
    }
    if (!child.succeeded())
        return failure(Outcome::Failed, QStringLiteral("Open JTalk が異常終了しました"));

    QByteArray wav;
    QByteArray trace;
    Result result;
    // The size limit is applied again here, because the files may have grown since the last poll,
    // or the run may have ended before the first.
    if (!readOutput(wavFile, limits.outputBytes, wav) ||
        !readOutput(traceFile, limits.outputBytes, trace) ||
        !WavData::toPcm16(wav, result.samples, result.sampleRate))
        return failure(Outcome::Failed, QStringLiteral("Open JTalk の出力が読めません"));
    // The rate comes from the WAV file, so that the label times and the samples share one scale.
    const OpenJTalkTrace analysis(QString::fromUtf8(trace), result.sampleRate);
    if (!analysis.isValid())
        return failure(Outcome::Failed, QStringLiteral("Open JTalk の出力が読めません"));
    result.samples =
        analysis.withPauses(result.samples, result.sampleRate, commaPauseMs, sentencePauseMs);
    result.reading = analysis.reading();
    result.outcome = Outcome::Spoken;
    return result;
}
