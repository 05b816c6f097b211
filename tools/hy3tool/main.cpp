// hy3tool: builds, dumps and checks the fare data files of fareboard.

#include "CommandLineTool.h"
#include "Hy3Csv.h"
#include "ImportGtfsCommand.h"
#include "board/core/FareFile.h"
#include "platform/core/CappedRead.h"
#include "platform/core/OutsideFile.h"
#include "route/core/FareMaker.h"
#include "route/core/RouteCheck.h"
#include "route/core/RouteFolder.h"

#include <QCoreApplication>
#include <QMap>
#include <QStringList>
#include <cstdio>

namespace {

// The option names and defaults told here are parsed separately in make, check and importGtfs, and
// the commands are registered in main; a change in one place has to be made in the other.
const char usageText[] =
    "使い方: hy3tool build 入力.csv -o 出力.hy3\n"
    "        hy3tool dump ファイル.hy3\n"
    "        hy3tool check ファイル.hy3 [--section 区間]\n"
    "        hy3tool make --stops 停留所数 (--base 円 --step 円 [--zones Z1,Z2,...] | --flat 円)\n"
    "                     --names ファイル -o 系統.csv\n"
    "        hy3tool import-gtfs GTFS-JP.zip|フォルダー [-o フォルダー --route 系統\n"
    "                     [--direction 0|1] [--trip 便] [--number 系統番号]]\n"
    "        hy3tool --help | --version\n"
    "\n"
    "build  UTF-8 の CSV（見出しは name,ticket,1,2,...,150、右の省略した列は 0）から\n"
    "       運賃データのファイルを作る\n"
    "dump   運賃データのファイルを CSV にして標準出力に書く\n"
    "check  運賃表示器と同じ方法で、区間（省略時は 1）から始めて読み、運賃表示器の\n"
    "       メッセージを出す。読めたときだけ終了コード 0\n"
    "make   ファイル（UTF-8、1 行に 1 つの停留所名）の停留所で build が読む CSV を書く。\n"
    "       停留所 s で整理券 s を発行し、整理券 k の停留所 s での運賃は\n"
    "       初乗り + 加算額 ×（区間(s) − 区間(k)）を 10 円単位に丸めたもの（--zones は\n"
    "       停留所ごとの区間番号か距離、省略時は 1 停留所 1 区間）、または均一運賃\n"
    "import-gtfs  GTFS-JP（標準的なバス情報フォーマット）の zip かフォルダーから系統を\n"
    "       読み、-o のフォルダーに 系統番号.hy3、系統番号tp.csv、英語名の系統番号en.csv を\n"
    "       書き、読みを readings.csv に足す。--route は route_id か route_short_name。\n"
    "       停留所は方向（--direction、省略時は 0）の便でいちばん停留所の多い便（--trip で\n"
    "       便を選べる）のもの。系統番号は --number、なければ route_short_name。\n"
    "       --route がなければ系統の一覧を出す\n"
    "\n"
    "停名表示に出るのは停留所名の先頭 255 バイト（全角 127 文字）までです。長い名前も\n"
    "そのままファイルに入り、どこまで表示されるかを標準エラー出力に書きます。\n"
    "終了コード: 0 成功、1 失敗、2 引数の誤り\n";

// Kept at namespace scope because the command functions receive only their arguments and reach the
// tool through the wrappers below. It is constructed before main runs, so before the
// QCoreApplication exists.
CommandLineTool tool("hy3tool", usageText,
                     "ミルボア（路線バスの運賃表示器シミュレーター）の運賃データツール");
constexpr int Ok = CommandLineTool::Ok;
constexpr int Failed = CommandLineTool::Failed;

void print(FILE* stream, const QString& text) {
    CommandLineTool::print(stream, text);
}

// Hands back the exit code, so a command can print its reason and end in one return statement.
int fail(const QString& message) {
    return tool.fail(message);
}

int usageError(const QString& message) {
    return tool.usageError(message);
}

// A names file holds no more than a full table of the longest legal names,
// three UTF-8 bytes for every byte of their CP932 form at worst, a line
// each; twice that is read at most.
constexpr qint64 maxNamesBytes =
    2 * qint64(FareTable::rowCount) * (3 * FareFile::legalNameBytes + 2);

// Reads an input named on the command line as the board reads its files:
// opened without waiting on it, a regular file only, and no more than `cap`
// bytes of it.
bool readInput(const QString& path, qint64 cap, QByteArray& bytes, QString* error) {
    const OutsideFile::Outcome outcome = OutsideFile::read(path, cap, bytes);
    // Going over the cap has its own message, which is given the cap; the other failures share one
    // sentence with the reason filled in. `error` stays untouched on success.
    if (outcome.failure == OutsideFile::Failure::TooLarge)
        *error = CappedRead::tooLargeMessage(path, cap);
    else if (!outcome.ok())
        *error = QStringLiteral("%1 を読めません: %2").arg(path, OutsideFile::reason(outcome));
    return outcome.ok();
}

// A stop of 0 or less means the problem belongs to no single stop, and the place is left out: stop
// 3 gives "source: 停留所 3: message", stop 0 gives "source: message". The code from fail is dropped
// so that a caller can report several problems in a row.
void report(const QString& source, const RouteCheck::Problem& problem) {
    const QString where =
        problem.stop > 0 ? QStringLiteral("停留所 %1: ").arg(problem.stop) : QString();
    fail(source + QStringLiteral(": ") + where + problem.message);
}

// Names the stops whose names the sign shows only in part; the file keeps
// them whole, so this is no refusal.
void noteWhereTheSignStops(const QString& source, const std::vector<FareRecord>& records) {
    for (const RouteCheck::Problem& note : RouteCheck::notes(records))
        report(source, note);
}

// Prints every reason the board would refuse the stops; true when there is
// none.
bool refuseWhatTheBoardWouldRefuse(const QString& source, const std::vector<FareRecord>& records) {
    const std::vector<RouteCheck::Problem> problems = RouteCheck::stops(records);
    for (const RouteCheck::Problem& problem : problems)
        report(source, problem);
    // Notes on shortened names come only when nothing is refused, so they never mix with the
    // reasons for a refusal.
    if (problems.empty())
        noteWhereTheSignStops(source, records);
    return problems.empty();
}

// Reads, parses, checks and encodes in that order, and touches the output path only in the last
// step, so a bad CSV leaves an existing fare file as it was.
int build(const QStringList& args) {
    // The order of the words is fixed, and the count is tested first so that args[1] exists when
    // it is compared.
    if (args.size() != 3 || args[1] != u"-o")
        return usageError(QStringLiteral("build には 入力.csv -o 出力.hy3 を指定します"));
    QByteArray csv;
    QString error;
    if (!readInput(args[0], Hy3Csv::maxInputBytes, csv, &error))
        return fail(error);
    const auto records = Hy3Csv::parse(QString::fromUtf8(csv), &error);
    if (!records)
        return fail(args[0] + QStringLiteral(": ") + error);
    // The reasons have already been printed one by one, so only the code is returned here; calling
    // fail would add another message.
    if (!refuseWhatTheBoardWouldRefuse(args[0], *records))
        return Failed;
    const auto bytes = FareFile::encode(*records, &error);
    if (!bytes)
        return fail(args[0] + QStringLiteral(": ") + error);
    if (!RouteFolder::writeWhole(args[2], *bytes, &error))
        return fail(error);
    return Ok;
}

// The names of a names file, one a line; blank lines at the end are not
// names.
QStringList readNames(const QByteArray& bytes) {
    // Trimming also takes off the CR of a CRLF line end. Blank lines between names stay and count
    // as stops: "A\r\n\r\nB\r\n" splits into four pieces, the empty last one is removed, and three
    // names remain, the middle one empty. An empty file gives one empty piece and so no names.
    QStringList names = QString::fromUtf8(bytes).split(u'\n');
    for (QString& name : names)
        name = name.trimmed();
    while (!names.isEmpty() && names.last().isEmpty())
        names.removeLast();
    return names;
}

// A missing key reads as an empty string, which fails to convert, so an absent option and a
// malformed one both give false. `value` is then 0.
bool readNumber(const QMap<QString, QString>& options, const QString& key, int& value) {
    bool ok = false;
    value = options.value(key).toInt(&ok);
    return ok;
}

int make(const QStringList& args) {
    static const QStringList keys = {"--stops", "--base",  "--step", "--zones",
                                     "--flat",  "--names", "-o"};
    QMap<QString, QString> options;
    // Words are taken in pairs of key and value, so a key at the end without a value is refused
    // along with unknown words. When a key is repeated, the later value replaces the earlier.
    for (qsizetype i = 0; i < args.size(); i += 2) {
        if (!keys.contains(args[i]) || i + 1 >= args.size())
            return usageError(QStringLiteral("使えない引数です: ") + args[i]);
        options.insert(args[i], args[i + 1]);
    }
    int stops = 0;
    FareMaker::Rule rule;
    // The presence of --flat alone picks the kind of fare. --base and --step are then accepted but
    // not read, and without --flat both are required.
    rule.flat = options.contains(QStringLiteral("--flat"));
    if (!readNumber(options, QStringLiteral("--stops"), stops))
        return usageError(QStringLiteral("make には --stops 停留所数 を指定します"));
    if (rule.flat && !readNumber(options, QStringLiteral("--flat"), rule.flatFare))
        return usageError(QStringLiteral("--flat には運賃（円）を指定します"));
    if (!rule.flat && (!readNumber(options, QStringLiteral("--base"), rule.base) ||
                       !readNumber(options, QStringLiteral("--step"), rule.step)))
        return usageError(
            QStringLiteral("make には --base 円 と --step 円、または --flat 円 を指定します"));
    if (options.contains(QStringLiteral("--zones"))) {
        const auto zones = FareMaker::parseZones(options.value(QStringLiteral("--zones")));
        if (!zones)
            return usageError(QStringLiteral("--zones にはコンマで区切った数を指定します"));
        rule.zones = *zones;
    }
    if (!options.contains(QStringLiteral("--names")) || !options.contains(QStringLiteral("-o")))
        return usageError(QStringLiteral("make には --names ファイル と -o 系統.csv を指定します"));

    QByteArray namesBytes;
    QString error;
    const QString namesPath = options.value(QStringLiteral("--names"));
    if (!readInput(namesPath, maxNamesBytes, namesBytes, &error))
        return fail(error);
    const QStringList names = readNames(namesBytes);
    // Equal counts keep names[s] in range in the loop below. A negative --stops also ends here,
    // since a list's size is never below zero.
    if (names.size() != stops)
        return fail(QStringLiteral("%1: 停留所は %2 なのに、名前が %3 あります")
                        .arg(namesPath)
                        .arg(stops)
                        .arg(names.size()));
    std::vector<FareRecord> records(size_t(std::max(stops, 0)));
    for (size_t s = 0; s < records.size(); ++s)
        records[s].StopName = names[qsizetype(s)];
    if (!FareMaker::apply(rule, records, &error))
        return fail(error);
    // The names file is the only input make has, so problems with the stops are reported under its
    // path.
    if (!refuseWhatTheBoardWouldRefuse(namesPath, records))
        return Failed;
    if (!RouteFolder::writeWhole(options.value(QStringLiteral("-o")),
                                 Hy3Csv::write(records).toUtf8(), &error))
        return fail(error);
    return Ok;
}

int dump(const QStringList& args) {
    if (args.size() != 1)
        return usageError(QStringLiteral("dump にはファイル.hy3 を 1 つ指定します"));
    QByteArray bytes;
    QString error;
    if (!readInput(args[0], FareFile::maxFileBytes, bytes, &error))
        return fail(error);
    // Nothing is printed until the whole file has parsed, so a damaged file leaves the standard
    // output empty instead of giving half a CSV.
    const auto records = FareFile::parse(bytes, &error);
    if (!records)
        return fail(args[0] + QStringLiteral(": ") + error);
    print(stdout, Hy3Csv::write(*records));
    return Ok;
}

int check(const QStringList& args) {
    QString path;
    QString section = QStringLiteral("1");
    for (qsizetype i = 0; i < args.size(); ++i) {
        // The section may come as "--section 12" or "--section=12"; the second form is cut after
        // its ten leading characters, leaving "12". A --section with nothing after it starts with
        // a dash, so it is refused rather than taken as the path.
        if (args[i] == u"--section" && i + 1 < args.size())
            section = args[++i];
        else if (args[i].startsWith(u"--section="))
            section = args[i].mid(10);
        else if (path.isEmpty() && !args[i].startsWith(u"-"))
            path = args[i];
        else
            return usageError(QStringLiteral("使えない引数です: ") + args[i]);
    }
    if (path.isEmpty())
        return usageError(QStringLiteral("check にはファイル.hy3 を指定します"));
    RunState state;
    // Set before the load, which is handed this state; StopCount is read from the same state
    // afterwards.
    state.Section = FareFile::clampSection(section);
    FareTable table;
    const FareLoadResult result = loadFareFile(path, state, table);
    // The load's message is the result of this command rather than a fault of the tool, so it goes
    // to the standard output and the code is returned without fail.
    if (!result.loaded()) {
        print(stdout, result.message() + u'\n');
        return Failed;
    }
    print(stdout, QStringLiteral("%1 停留所を読み込みました\n").arg(state.StopCount));
    print(stdout, table.row(1).StopName + u'\n');
    std::vector<FareRecord> records;
    // Table rows are counted from 1, so the loop includes StopCount itself. The rows are copied
    // because the notes are worked out from a vector of records.
    for (int row = 1; row <= state.StopCount; ++row)
        records.push_back(table.row(row));
    noteWhereTheSignStops(path, records);
    return Ok;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    tool.addCommand(QStringLiteral("build"), build);
    tool.addCommand(QStringLiteral("dump"), dump);
    tool.addCommand(QStringLiteral("check"), check);
    tool.addCommand(QStringLiteral("make"), make);
    // importGtfs lives in another source file and cannot see the tool above, so the lambda passes
    // it in. Nothing is captured, as the tool has static storage.
    tool.addCommand(QStringLiteral("import-gtfs"),
                    [](const QStringList& args) { return importGtfs(tool, args); });
    // The first argument is the program's own name and is dropped, so the command word comes
    // first.
    return tool.run(app.arguments().mid(1));
}
