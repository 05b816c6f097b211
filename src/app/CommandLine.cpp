/*
 * Turns the arguments into a CommandLine with QCommandLineParser, and can tell beforehand from the
 * raw argv whether the run only prints.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>

// Works on argv alone, so it can be asked before an application object exists; argument 0, the
// program's name, is skipped.
bool CommandLine::onlyPrints(int argc, char** argv) {
    static const QStringList printing = {"-h", "--help", "--help-all", "-v", "--version", "-?"};
    for (int i = 1; i < argc; ++i) {
        if (printing.contains(QString::fromLocal8Bit(argv[i])))
            return true;
    }
    return false;
}

CommandLine CommandLine::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("路線バスの運賃表示器シミュレーター"));
    parser.addHelpOption();
    parser.addVersionOption();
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
    QCommandLineOption demo(QStringLiteral("write-demo-profile"),
                            QStringLiteral("デモ用の設定を FILE に書いて終了する。"),
                            QStringLiteral("FILE"));
    // Left out of the help text but still parsed like the others.
    demo.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({settings, initial, demo});
    // Ends the process itself on an unknown option or a missing value, as well as for help and
    // version, so the lines below see only arguments that parsed.
    parser.process(arguments);

    CommandLine result;
    // value() gives an empty string for an option that was not passed, and callers take empty as
    // "not chosen".
    result.settingsFile = parser.value(settings);
    result.initialSettings = parser.value(initial);
    result.demoProfileOut = parser.value(demo);
    return result;
}
