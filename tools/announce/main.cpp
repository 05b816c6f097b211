// fareboard-announce: shows how the board's voice reads an announcement and
// writes announcements to WAV files, for the people who write routes.

#include "CommandLineTool.h"
#include "sound/BroadcastFile.h"
#include "sound/ReadingDictionary.h"
#include "sound/SpeechSettings.h"
#include "sound/SpeechSynthesizer.h"
#include "sound/WavData.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>
#include <optional>

namespace {

// CommandLineTool keeps a pointer to this text and no copy, so it has to stay in static storage.
// The exit statuses in its last line have to agree with CommandLineTool::ExitCode.
const char usageText[] =
    "usage: fareboard-announce reading TEXT [--folder DIR]\n"
    "       fareboard-announce wav TEXT -o OUT.wav [--folder DIR]\n"
    "       fareboard-announce export ROUTE_FOLDER ROUTE -o DIR\n"
    "\n"
    "reading  print the kana the voice speaks for TEXT: the shipped bus phrases,\n"
    "         the user's readings.csv and the readings.csv of DIR (the broadcast-data\n"
    "         folder, whose entries win) come before the word dictionary\n"
    "wav      speak TEXT with the board's voice and voice settings into OUT.wav\n"
    "export   write every announcement of ROUTE_FOLDER/<ROUTE>tp.csv as DIR/NNN.wav\n"
    "         (001.wav for the first), read with the readings.csv of ROUTE_FOLDER;\n"
    "         edited files put in ROUTE_FOLDER/<ROUTE>tp/ play in place of the voice\n"
    "\n"
    "Characters that have no reading are left out and named on standard error.\n"
    "Exit status: 0 done, 1 failed, 2 wrong arguments.\n";

// One instance serves the whole program: main registers the commands on it, and the helpers below
// report through it, so their messages carry the same name and exit codes.
CommandLineTool tool("fareboard-announce", usageText);
constexpr int Ok = CommandLineTool::Ok;

void print(FILE* stream, const QString& text) {
    CommandLineTool::print(stream, text);
}

// Hands back the failure code, so a command can end with `return fail(...)`. Callers that only
// warn ignore the value and carry on.
int fail(const QString& message) {
    return tool.fail(message);
}

int usageError(const QString& message) {
    return tool.usageError(message);
}

// The arguments of a command: the plain ones in order, and the values of
// the options it takes ("-o FILE", "--folder DIR", "--folder=DIR").
struct Arguments {
    QStringList plain;
    // Empty means the option was not given; the commands test for that, so -o "" counts as missing
    // too.
    QString output;
    QString folder;
};

// Returns nullopt with `error` set at the first argument it cannot place. An option that comes
// last without its value ends there too: a final "-o" is reported as unexpected. When an option is
// repeated, the last value wins.
std::optional<Arguments> parseArguments(const QStringList& args, bool takesFolder, QString* error) {
    Arguments parsed;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == u"-o" && hasValue) {
            // Stepping `i` here keeps the value from being read again as a plain argument. The
            // value is taken whatever it looks like, even with a leading dash.
            parsed.output = args[++i];
        } else if (takesFolder && arg == u"--folder" && hasValue) {
            parsed.folder = args[++i];
        } else if (takesFolder && arg.startsWith(u"--folder=")) {
            // 9 is the length of "--folder=", so "--folder=data" leaves "data".
            parsed.folder = arg.mid(9);
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            *error = QStringLiteral("unexpected argument: ") + arg;
            return std::nullopt;
        } else {
            // A lone "-" also lands here, since only longer arguments with a dash are refused.
            parsed.plain << arg;
        }
    }
    return parsed;
}

// The voice with the reading dictionaries of `folder`; their faults are
// told on standard error and their good lines still count.
std::optional<QString> prepare(SpeechSynthesizer& synthesizer, const QString& folder) {
    // The returned optional holds the failure: nullopt means the synthesizer is ready, a string
    // says why it is not.
    if (!synthesizer.isValid())
        return QStringLiteral("MeCab (naist-jdic) or the espeak-ng voice cannot start");
    QStringList problems;
    synthesizer.setOperatorDictionary(ReadingDictionary::loadOperator(folder, &problems));
    // The code returned by fail is dropped, so a bad dictionary line is reported without changing
    // the exit status.
    for (const QString& problem : problems)
        fail(problem);
    return std::nullopt;
}

// Warnings go to standard error and only the kana is returned, so what the commands print on
// standard output stays free of messages. Unread characters do not make a command fail.
QString readAndWarn(const SpeechSynthesizer& synthesizer, const QString& text) {
    QStringList unread;
    const QString kana = synthesizer.reading(text, &unread);
    for (const QString& character : unread)
        fail(QStringLiteral("no reading for 「%1」; it is left out").arg(character));
    return kana;
}

// Takes kana, not the original text: callers run readAndWarn first, so the warnings come once and
// the spoken kana is the same that export prints.
bool writeWav(SpeechSynthesizer& synthesizer, const QString& kana, const QString& path,
              QString* error) {
    const std::vector<qint16> samples = synthesizer.synthesizeReading(
        kana, SpeechSettings::load(SpeechSettings::defaultFile()), [] { return false; });
    QSaveFile out(path);
    const QByteArray wav = WavData::fromPcm16(samples, synthesizer.sampleRate());
    // The order matters: QSaveFile collects the bytes in a temporary file and replaces `path` only
    // at commit. If opening or writing fails, commit is skipped and an existing file at `path`
    // keeps its contents.
    if (!out.open(QIODevice::WriteOnly) || out.write(wav) != wav.size() || !out.commit()) {
        *error = path + QStringLiteral(": ") + out.errorString();
        return false;
    }
    return true;
}

int reading(const QStringList& args) {
    QString error;
    const auto parsed = parseArguments(args, true, &error);
    if (!parsed)
        return usageError(error);
    // parseArguments accepts -o for every command, so it is refused here. A TEXT with spaces has
    // to be quoted, or it arrives as several plain arguments.
    if (parsed->plain.size() != 1 || !parsed->output.isEmpty())
        return usageError(QStringLiteral("reading needs one TEXT"));
    SpeechSynthesizer synthesizer;
    if (const auto failure = prepare(synthesizer, parsed->folder))
        return fail(*failure);
    print(stdout, readAndWarn(synthesizer, parsed->plain[0]) + u'\n');
    return Ok;
}

int wav(const QStringList& args) {
    QString error;
    const auto parsed = parseArguments(args, true, &error);
    if (!parsed)
        return usageError(error);
    if (parsed->plain.size() != 1 || parsed->output.isEmpty())
        return usageError(QStringLiteral("wav needs TEXT -o OUT.wav"));
    SpeechSynthesizer synthesizer;
    if (const auto failure = prepare(synthesizer, parsed->folder))
        return fail(*failure);
    const QString kana = readAndWarn(synthesizer, parsed->plain[0]);
    if (!writeWav(synthesizer, kana, parsed->output, &error))
        return fail(error);
    return Ok;
}

// Route digits as route setting forms them: without leading zeros.
QString routeBase(const QString& route) {
    bool number = false;
    // "012" becomes 12 and then "12", while "000" becomes "0". A name such as "12A" does not
    // convert and is returned unchanged, as is a number too large for 64 bits.
    const qulonglong value = route.toULongLong(&number);
    return number ? QString::number(value) : route;
}

// `line` is used only for the two failures that belong to a single line; the others concern the
// file as a whole.
QString loadFailure(BroadcastFile::Failure failure, int line) {
    switch (failure) {
    case BroadcastFile::Failure::None:
        return {};
    case BroadcastFile::Failure::Missing:
        return QStringLiteral("no such file, or it cannot be read");
    case BroadcastFile::Failure::TooLarge:
        return QStringLiteral("larger than %1 bytes").arg(BroadcastFile::maxFileBytes);
    case BroadcastFile::Failure::NoLines:
        return QStringLiteral("the file is empty");
    case BroadcastFile::Failure::TruncatedItem:
        return QStringLiteral("line %1 has fewer than three fields").arg(line);
    case BroadcastFile::Failure::NumberOutOfRange:
        return QStringLiteral("line %1 has a flag outside -32768..32767").arg(line);
    }
    return {};
}

int exportRoute(const QStringList& args) {
    QString error;
    const auto parsed = parseArguments(args, false, &error);
    if (!parsed)
        return usageError(error);
    if (parsed->plain.size() != 2 || parsed->output.isEmpty())
        return usageError(QStringLiteral("export needs ROUTE_FOLDER ROUTE -o DIR"));
    const QString folder = parsed->plain[0];
    const QString base = routeBase(parsed->plain[1]);
    const QString path = BroadcastFile::find(folder, base);
    // The route is read before the voice starts and before the output folder is made, so a
    // mistyped route leaves nothing behind on disk.
    const BroadcastFile::Result file = BroadcastFile::read(path);
    if (file.failure != BroadcastFile::Failure::None) {
        // With no path found there is still a name to report: folder "data" and route "012" give
        // "data/12tp.csv".
        const QString name = path.isEmpty() ? QDir(folder).filePath(base + "tp.csv") : path;
        return fail(name + QStringLiteral(": ") + loadFailure(file.failure, file.failedLine));
    }
    SpeechSynthesizer synthesizer;
    if (const auto failure = prepare(synthesizer, folder))
        return fail(*failure);
    // mkpath makes missing parents as well and succeeds when the folder already exists, so an
    // export can be repeated into the same place.
    if (!QDir().mkpath(parsed->output))
        return fail(parsed->output + QStringLiteral(": cannot make the folder"));
    for (int index = 1; index <= file.items.size(); ++index) {
        // Numbers count from 1 and are padded to at least three digits: 7 gives "007.wav", 1000
        // gives "1000.wav".
        const QString name = QStringLiteral("%1.wav").arg(index, 3, 10, QLatin1Char('0'));
        const QString kana = readAndWarn(synthesizer, file.items[index - 1].AnnounceText);
        // The first file that cannot be written ends the export; those written before it stay.
        if (!writeWav(synthesizer, kana, QDir(parsed->output).filePath(name), &error))
            return fail(error);
        // Printed only after the file is committed, so each listed name stands for a finished
        // file.
        print(stdout, name + QStringLiteral("  ") + kana + u'\n');
    }
    return Ok;
}

} // namespace

int main(int argc, char** argv) {
    // Qt's application object comes first, as its argument list is what the tool runs on; mid(1)
    // drops the program's own name.
    QCoreApplication app(argc, argv);
    tool.addCommand(QStringLiteral("reading"), reading);
    tool.addCommand(QStringLiteral("wav"), wav);
    tool.addCommand(QStringLiteral("export"), exportRoute);
    return tool.run(app.arguments().mid(1));
}
