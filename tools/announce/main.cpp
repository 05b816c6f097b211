// fareboard-announce: shows how the board's voice reads an announcement and
// writes announcements to WAV files, for the people who write routes.

#include "CommandLineTool.h"
#include "EnglishAnnounce.h"
#include "sound/core/BroadcastFile.h"
#include "sound/core/ReadingDictionary.h"
#include "sound/core/SpeechSettings.h"
#include "sound/core/SpeechSynthesizer.h"
#include "sound/core/WavData.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>
#include <optional>

namespace {

const char usageText[] =
    "使い方: fareboard-announce reading 文 [--folder フォルダー] [--english]\n"
    "        fareboard-announce wav 文 -o 出力.wav [--folder フォルダー] [--english]\n"
    "        fareboard-announce export 路線フォルダー 系統 -o フォルダー [--english]\n"
    "        fareboard-announce --help | --version\n"
    "\n"
    "reading  声が「文」を読むかなを出す（Open JTalk "
    "ではその解析による読み）。同梱のバス用の読み、利用者の readings.csv、\n"
    "         --folder のフォルダー（放送用データのフォルダー。ここの読みが優先）の\n"
    "         readings.csv を、単語の辞書より先に使う\n"
    "wav      「文」を運賃表示器の声と声の設定で読み上げ、出力.wav に書く\n"
    "export   路線フォルダー/<系統>tp.csv の放送文をすべて フォルダー/NNN.wav\n"
    "         （最初の放送文は 001.wav）に書く。読みは路線フォルダーの readings.csv で。\n"
    "         編集したファイルを 路線フォルダー/<系統>tp/ に置くと声の代わりに流れる\n"
    "--english  英語の案内: reading は「文」のローマ字を出し、wav は「文」を英語の声で\n"
    "         読む（日本語の部分はローマ字で）。export は英語の放送を NNN-en.wav に書く\n"
    "\n"
    "読みのない文字は読まずに飛ばし、標準エラー出力にその文字を書きます。\n"
    "終了コード: 0 成功、1 失敗、2 引数の誤り\n";

// At namespace scope so that the helpers below can report through it; main adds the commands
// before running it.
CommandLineTool tool("fareboard-announce", usageText,
                     "ミルボア（路線バスの運賃表示器シミュレーター）の放送文の読みと録音");
constexpr int Ok = CommandLineTool::Ok;

void print(FILE* stream, const QString& text) {
    CommandLineTool::print(stream, text);
}

// Returns the exit code of a failure, so a command can end with "return fail(...)". Callers that
// only want to warn drop the value and carry on.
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
    QString output;
    QString folder;
    bool english = false;
};

// Walks the arguments once, and an option with a separate value moves the index past that value.
// `error` must not be null; it is written only when nothing is returned. A repeated option keeps
// its last value. How many plain arguments there must be, and whether -o is needed, is left to
// each command.
std::optional<Arguments> parseArguments(const QStringList& args, bool takesFolder, QString* error) {
    Arguments parsed;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // With no argument after it, "-o" or "--folder" matches none of the value branches and
        // ends up refused as an unknown option. When there is one, it is taken as the value even
        // if it starts with a dash.
        const bool hasValue = i + 1 < args.size();
        if (arg == u"-o" && hasValue) {
            parsed.output = args[++i];
        } else if (takesFolder && arg == u"--folder" && hasValue) {
            parsed.folder = args[++i];
        } else if (takesFolder && arg.startsWith(u"--folder=")) {
            // "--folder=" is 9 characters long, so "--folder=data" gives "data".
            parsed.folder = arg.mid(9);
        } else if (arg == u"--english") {
            // Accepted by every command, unlike --folder.
            parsed.english = true;
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            *error = QStringLiteral("使えない引数です: ") + arg;
            return std::nullopt;
        } else {
            // A lone "-" also lands here, because only longer arguments starting with a dash are
            // refused.
            parsed.plain << arg;
        }
    }
    return parsed;
}

// The voice with the reading dictionaries of `folder`; their faults are
// told on standard error and their good lines still count.
std::optional<QString> prepare(SpeechSynthesizer& synthesizer, const QString& folder) {
    // Checked before the dictionaries are loaded, so a missing voice is the only thing reported.
    if (!synthesizer.isValid())
        return QStringLiteral("MeCab（naist-jdic）か espeak-ng の声を使えません");
    QStringList problems;
    synthesizer.setOperatorDictionary(ReadingDictionary::loadOperator(folder, &problems));
    // The exit code is dropped on purpose: a bad dictionary line is a warning and does not stop
    // the command.
    for (const QString& problem : problems)
        fail(problem);
    return std::nullopt;
}

// The text spoken by the engine and voice of the board's speech settings,
// with the characters left unread and a failed Open JTalk told on standard
// error.
SpeechSynthesizer::Speech speakAndWarn(SpeechSynthesizer& synthesizer, const QString& text) {
    QStringList unread;
    // The settings are read again for every text. The callback always answers false, so speaking
    // is never cancelled.
    SpeechSynthesizer::Speech speech = synthesizer.speak(
        text, SpeechSettings::load(SpeechSettings::defaultFile()), [] { return false; }, &unread);
    for (const QString& character : unread)
        fail(QStringLiteral("「%1」は読みがないため、読まずに飛ばします").arg(character));
    // A problem here still comes with speech to use, so it is told as a warning and the speech is
    // returned.
    if (!speech.problem.isEmpty())
        fail(speech.problem + QStringLiteral("。espeak-ng で読み上げます"));
    return speech;
}

// `error` is written only when the result is false.
bool writeWav(const SpeechSynthesizer::Speech& speech, const QString& path, QString* error) {
    QSaveFile out(path);
    const QByteArray wav = WavData::fromPcm16(speech.samples, speech.sampleRate);
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed open or
    // write leaves an earlier file at `path` as it was. The commit has to come last, and without
    // it nothing appears there.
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
    // The parser accepts -o for every command, so it has to be refused here, where nothing is
    // written to a file.
    if (parsed->plain.size() != 1 || !parsed->output.isEmpty())
        return usageError(QStringLiteral("reading には文を 1 つ指定します"));
    SpeechSynthesizer synthesizer;
    if (const auto failure = prepare(synthesizer, parsed->folder))
        return fail(*failure);
    if (parsed->english) {
        print(stdout, EnglishAnnounce::romaji(synthesizer, parsed->plain[0]) + u'\n');
        return Ok;
    }
    // What the passenger hears: Open JTalk's own reading comes with its
    // speech, so the text is spoken to learn it.
    print(stdout, speakAndWarn(synthesizer, parsed->plain[0]).reading + u'\n');
    return Ok;
}

int wav(const QStringList& args) {
    QString error;
    const auto parsed = parseArguments(args, true, &error);
    if (!parsed)
        return usageError(error);
    if (parsed->plain.size() != 1 || parsed->output.isEmpty())
        return usageError(QStringLiteral("wav には 文 -o 出力.wav を指定します"));
    SpeechSynthesizer synthesizer;
    if (const auto failure = prepare(synthesizer, parsed->folder))
        return fail(*failure);
    // The English path loads the settings and writes the file itself, so the Japanese speech and
    // its warnings are skipped.
    if (parsed->english) {
        if (const auto failure =
                EnglishAnnounce::writeWav(synthesizer, parsed->plain[0], parsed->output))
            return fail(*failure);
        return Ok;
    }
    if (!writeWav(speakAndWarn(synthesizer, parsed->plain[0]), parsed->output, &error))
        return fail(error);
    return Ok;
}

// Route digits as route setting forms them: without leading zeros.
QString routeBase(const QString& route) {
    bool number = false;
    // "012" becomes "12" and "000" becomes "0". Text that is not a plain number, such as "12A",
    // fails to convert and is kept as given.
    const qulonglong value = route.toULongLong(&number);
    return number ? QString::number(value) : route;
}

// Gives the reason without the file name, which the caller puts in front. `line` is used only for
// the failures that belong to one line.
QString loadFailure(BroadcastFile::Failure failure, int line) {
    switch (failure) {
    case BroadcastFile::Failure::None:
        return {};
    case BroadcastFile::Failure::Missing:
        return QStringLiteral("ファイルがないか、読めません");
    case BroadcastFile::Failure::TooLarge:
        return QStringLiteral("%1 バイトより大きいファイルです").arg(BroadcastFile::maxFileBytes);
    case BroadcastFile::Failure::NoLines:
        return QStringLiteral("ファイルが空です");
    case BroadcastFile::Failure::TruncatedItem:
        return QStringLiteral("%1 行目の項目が 3 つより少ないです").arg(line);
    case BroadcastFile::Failure::NumberOutOfRange:
        return QStringLiteral("%1 行目のフラグが -32768～32767 の外です").arg(line);
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn when a new failure is not handled.
    return {};
}

// Reads the announcements before the voice is prepared, so a wrong folder or route is reported
// first, also with --english. Files are written one at a time, and the first that fails ends the
// command, leaving the earlier ones in place.
int exportRoute(const QStringList& args) {
    QString error;
    // No --folder here: the route folder itself supplies the readings, so the option is refused as
    // unknown.
    const auto parsed = parseArguments(args, false, &error);
    if (!parsed)
        return usageError(error);
    if (parsed->plain.size() != 2 || parsed->output.isEmpty())
        return usageError(
            QStringLiteral("export には 路線フォルダー 系統 -o フォルダー を指定します"));
    const QString folder = parsed->plain[0];
    const QString base = routeBase(parsed->plain[1]);
    const QString path = BroadcastFile::find(folder, base);
    const BroadcastFile::Result file = BroadcastFile::read(path);
    if (file.failure != BroadcastFile::Failure::None) {
        // An empty path means no file was found, so the message names the one expected: route
        // "012" in folder "routes" gives "routes/12tp.csv".
        const QString name = path.isEmpty() ? QDir(folder).filePath(base + "tp.csv") : path;
        return fail(name + QStringLiteral(": ") + loadFailure(file.failure, file.failedLine));
    }
    SpeechSynthesizer synthesizer;
    if (const auto failure = prepare(synthesizer, folder))
        return fail(*failure);
    // Creates missing parent folders too, and succeeds when the folder already exists.
    if (!QDir().mkpath(parsed->output))
        return fail(parsed->output + QStringLiteral(": フォルダーを作れません"));
    if (parsed->english) {
        const auto failure =
            EnglishAnnounce::exportRoute(synthesizer, folder, base, parsed->output,
                                         [](const QString& line) { print(stdout, line); });
        return failure ? fail(*failure) : Ok;
    }
    // Counts from 1 to match the file names, so the item is at index - 1: item 0 goes to 001.wav.
    // Three digits is a minimum width, and the 1000th would be 1000.wav.
    for (int index = 1; index <= file.items.size(); ++index) {
        const QString name = QStringLiteral("%1.wav").arg(index, 3, 10, QLatin1Char('0'));
        const SpeechSynthesizer::Speech speech =
            speakAndWarn(synthesizer, file.items[index - 1].AnnounceText);
        if (!writeWav(speech, QDir(parsed->output).filePath(name), &error))
            return fail(error);
        // Printed only after the file is in place, so each listed name is a finished file.
        print(stdout, name + QStringLiteral("  ") + speech.reading + u'\n');
    }
    return Ok;
}

} // namespace

int main(int argc, char** argv) {
    // Created before any command runs, since it also supplies the decoded argument list.
    QCoreApplication app(argc, argv);
    tool.addCommand(QStringLiteral("reading"), reading);
    tool.addCommand(QStringLiteral("wav"), wav);
    tool.addCommand(QStringLiteral("export"), exportRoute);
    // Drops the program name, so the tool sees the command first. Its result becomes the exit code
    // of the process.
    return tool.run(app.arguments().mid(1));
}
