/*
 * Turns the program's arguments into the choices of a run, or prints a text and ends the process.
 * onlyPrints() looks at the raw argv and needs no application object, while parse() reads the
 * whole list with Qt's parser, answers help and version itself and copies the rest into a
 * CommandLine. The version printed is the application's, so it has to be set before parse() runs.
 */
#include "app/ui/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace {

void print(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

} // namespace

bool CommandLine::onlyPrints(int argc, char** argv) {
    static const QStringList printing = {"-h", "--help", "-v", "--version", "-?"};
    // argv[0] is the program itself. One match is enough, whatever other arguments stand beside
    // it.
    for (int i = 1; i < argc; ++i) {
        if (printing.contains(QString::fromLocal8Bit(argv[i])))
            return true;
    }
    return false;
}

CommandLine CommandLine::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("路線バスの運賃表示器シミュレーター"));
    // Our own help and version options: Qt's own describe themselves in
    // English and print no word of what the program is.
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
        QStringLiteral("この使い方を表示して終了する。"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("バージョンを表示して終了する。"));
    parser.addOptions({help, version});
    const QCommandLineOption settings(
        QStringLiteral("settings"),
        QStringLiteral("この設定ファイルを使う（会社ごとの設定など）。"
                       "ないときは終了時に作られる。"),
        QStringLiteral("FILE"));
    const QCommandLineOption initial(
        QStringLiteral("initial-settings"),
        QStringLiteral("設定ファイルがまだないとき（初回の起動）に読み込む設定。"
                       "終了時には設定ファイルの場所に保存される。"),
        QStringLiteral("FILE"));
    const QCommandLineOption routes(
        QStringLiteral("routes"),
        QStringLiteral("利用者の路線フォルダー（~/.local/share/fareboard/routes。初回はサンプルを"
                       "コピーして作る）で起動する。路線データエディタが保存した路線が見つかる。"));
    QCommandLineOption demo(QStringLiteral("write-demo-profile"),
                            QStringLiteral("デモ用の設定を FILE に書いて終了する。"),
                            QStringLiteral("FILE"));
    // Left out of the help text, yet parsed like the others.
    demo.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({settings, initial, routes, demo});
    // An unknown option or a missing FILE ends the process here with an error message.
    parser.process(arguments);
    if (parser.isSet(help)) {
        print(parser.helpText());
        std::exit(0);
    }
    if (parser.isSet(version)) {
        print(QStringLiteral("fareboard %1\nミルボア（路線バスの運賃表示器シミュレーター）\n")
                  .arg(QCoreApplication::applicationVersion()));
        std::exit(0);
    }

    // An option that was not given leaves its string empty; of a repeated one the last value
    // counts.
    CommandLine result;
    result.settingsFile = parser.value(settings);
    result.initialSettings = parser.value(initial);
    result.demoProfileOut = parser.value(demo);
    result.inUserRoutes = parser.isSet(routes);
    return result;
}
