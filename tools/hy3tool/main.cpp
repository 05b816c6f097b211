// hy3tool: builds, dumps and checks the fare data files of fareboard.

#include "CommandLineTool.h"
#include "Hy3Csv.h"
#include "board/FareFile.h"
#include "route/FareMaker.h"
#include "route/RouteCheck.h"
#include "route/RouteFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <cstdio>

namespace {

const char usageText[] =
    "usage: hy3tool build INPUT.csv -o OUTPUT.hy3\n"
    "       hy3tool dump FILE.hy3\n"
    "       hy3tool check FILE.hy3 [--section N]\n"
    "       hy3tool make --stops N (--base YEN --step YEN [--zones Z1,Z2,...] | --flat YEN)\n"
    "                    --names FILE -o ROUTE.csv\n"
    "\n"
    "build  make a fare file from a UTF-8 CSV whose header is name,ticket,1,2,...,150\n"
    "       (columns missing on the right are 0)\n"
    "dump   write the CSV of a fare file to standard output\n"
    "check  load the file as the fare board does, starting at section N (default 1),\n"
    "       and print the board's message; exit status 0 only when it loads\n"
    "make   write the CSV that build takes for N stops named one a line in FILE (UTF-8):\n"
    "       stop s issues ticket s; the fare from ticket k at stop s is\n"
    "       base + step x (zone(s) - zone(k)), rounded to 10 yen (--zones gives each\n"
    "       stop's zone number or distance, default one zone per stop), or the flat fare\n";

CommandLineTool tool("hy3tool", usageText);
constexpr int Ok = CommandLineTool::Ok;
constexpr int Failed = CommandLineTool::Failed;

void print(FILE* stream, const QString& text) {
    CommandLineTool::print(stream, text);
}

int fail(const QString& message) {
    return tool.fail(message);
}

int usageError(const QString& message) {
    return tool.usageError(message);
}

bool readFile(const QString& path, QByteArray& bytes, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    bytes = file.readAll();
    return true;
}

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
    if (problems.empty())
        noteWhereTheSignStops(source, records);
    return problems.empty();
}

int build(const QStringList& args) {
    if (args.size() != 3 || args[1] != u"-o")
        return usageError(QStringLiteral("build needs INPUT.csv -o OUTPUT.hy3"));
    QByteArray csv;
    QString error;
    if (!readFile(args[0], csv, &error))
        return fail(error);
    const auto records = Hy3Csv::parse(QString::fromUtf8(csv), &error);
    if (!records)
        return fail(args[0] + QStringLiteral(": ") + error);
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
    QStringList names = QString::fromUtf8(bytes).split(u'\n');
    for (QString& name : names)
        name = name.trimmed();
    while (!names.isEmpty() && names.last().isEmpty())
        names.removeLast();
    return names;
}

bool readNumber(const QMap<QString, QString>& options, const QString& key, int& value) {
    bool ok = false;
    value = options.value(key).toInt(&ok);
    return ok;
}

int make(const QStringList& args) {
    static const QStringList keys = {"--stops", "--base",  "--step", "--zones",
                                     "--flat",  "--names", "-o"};
    QMap<QString, QString> options;
    for (qsizetype i = 0; i < args.size(); i += 2) {
        if (!keys.contains(args[i]) || i + 1 >= args.size())
            return usageError(QStringLiteral("unexpected argument: ") + args[i]);
        options.insert(args[i], args[i + 1]);
    }
    int stops = 0;
    FareMaker::Rule rule;
    rule.flat = options.contains(QStringLiteral("--flat"));
    if (!readNumber(options, QStringLiteral("--stops"), stops))
        return usageError(QStringLiteral("make needs --stops N"));
    if (rule.flat && !readNumber(options, QStringLiteral("--flat"), rule.flatFare))
        return usageError(QStringLiteral("--flat needs a fare in yen"));
    if (!rule.flat && (!readNumber(options, QStringLiteral("--base"), rule.base) ||
                       !readNumber(options, QStringLiteral("--step"), rule.step)))
        return usageError(QStringLiteral("make needs --base YEN and --step YEN, or --flat YEN"));
    if (options.contains(QStringLiteral("--zones"))) {
        const auto zones = FareMaker::parseZones(options.value(QStringLiteral("--zones")));
        if (!zones)
            return usageError(QStringLiteral("--zones needs numbers separated by commas"));
        rule.zones = *zones;
    }
    if (!options.contains(QStringLiteral("--names")) || !options.contains(QStringLiteral("-o")))
        return usageError(QStringLiteral("make needs --names FILE and -o ROUTE.csv"));

    QByteArray namesBytes;
    QString error;
    const QString namesPath = options.value(QStringLiteral("--names"));
    if (!RouteFolder::readCapped(namesPath, namesBytes, &error))
        return fail(error);
    const QStringList names = readNames(namesBytes);
    if (names.size() != stops)
        return fail(QStringLiteral("%1: %2 names for %3 stops")
                        .arg(namesPath)
                        .arg(names.size())
                        .arg(stops));
    std::vector<FareRecord> records(size_t(std::max(stops, 0)));
    for (size_t s = 0; s < records.size(); ++s)
        records[s].StopName = names[qsizetype(s)];
    if (!FareMaker::apply(rule, records, &error))
        return fail(error);
    if (!refuseWhatTheBoardWouldRefuse(namesPath, records))
        return Failed;
    if (!RouteFolder::writeWhole(options.value(QStringLiteral("-o")),
                                 Hy3Csv::write(records).toUtf8(), &error))
        return fail(error);
    return Ok;
}

int dump(const QStringList& args) {
    if (args.size() != 1)
        return usageError(QStringLiteral("dump needs one FILE.hy3"));
    QByteArray bytes;
    QString error;
    if (!readFile(args[0], bytes, &error))
        return fail(error);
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
        if (args[i] == u"--section" && i + 1 < args.size())
            section = args[++i];
        else if (args[i].startsWith(u"--section="))
            section = args[i].mid(10);
        else if (path.isEmpty() && !args[i].startsWith(u"-"))
            path = args[i];
        else
            return usageError(QStringLiteral("unexpected argument: ") + args[i]);
    }
    if (path.isEmpty())
        return usageError(QStringLiteral("check needs FILE.hy3"));
    RunState state;
    state.Section = FareFile::ClampSection(section);
    FareTable table;
    const FareLoadResult result = LoadFareFile(path, state, table);
    if (!result.loaded()) {
        print(stdout, result.message() + u'\n');
        return Failed;
    }
    print(stdout, QStringLiteral("loaded %1 stops\n").arg(state.StopCount));
    print(stdout, table.row(1).StopName + u'\n');
    std::vector<FareRecord> records;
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
    return tool.run(app.arguments().mid(1));
}
