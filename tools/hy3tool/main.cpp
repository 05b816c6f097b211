// hy3tool: builds, dumps and checks the fare data files of fareboard.

#include "Hy3Csv.h"
#include "board/FareFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>

namespace {

enum ExitCode { Ok = 0, Failed = 1, Usage = 2 };

const char usageText[] =
    "usage: hy3tool build INPUT.csv -o OUTPUT.hy3\n"
    "       hy3tool dump FILE.hy3\n"
    "       hy3tool check FILE.hy3 [--section N]\n"
    "\n"
    "build  make a fare file from a UTF-8 CSV whose header is name,ticket,1,2,...,150\n"
    "       (columns missing on the right are 0)\n"
    "dump   write the CSV of a fare file to standard output\n"
    "check  load the file as the fare board does, starting at section N (default 1),\n"
    "       and print the board's message; exit status 0 only when it loads\n";

void print(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

int fail(const QString& message, int code = Failed) {
    print(stderr, QStringLiteral("hy3tool: ") + message + u'\n');
    return code;
}

int usageError(const QString& message) {
    fail(message, Usage);
    std::fputs(usageText, stderr);
    return Usage;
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
    const auto bytes = FareFile::encode(*records, &error);
    if (!bytes)
        return fail(args[0] + QStringLiteral(": ") + error);
    QFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly) || out.write(*bytes) != bytes->size() || !out.flush())
        return fail(args[2] + QStringLiteral(": ") + out.errorString());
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
    return Ok;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usageError(QStringLiteral("no command given"));
    const QString command = args.takeFirst();
    if (command == u"--help" || command == u"-h" || command == u"help") {
        std::fputs(usageText, stdout);
        return Ok;
    }
    if (command == u"build")
        return build(args);
    if (command == u"dump")
        return dump(args);
    if (command == u"check")
        return check(args);
    return usageError(QStringLiteral("unknown command: ") + command);
}
