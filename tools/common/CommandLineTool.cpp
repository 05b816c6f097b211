/*
 * Chooses a command by the first argument and runs it, and answers the help and version options
 * before a command is looked up. Commands are registered first with addCommand; run then checks
 * for those options, takes off the first argument and hands the rest to the matching command,
 * whose result it returns. A missing or unknown command ends in usageError.
 */
#include "CommandLineTool.h"

namespace {

bool asksForHelp(const QString& arg) {
    return arg == u"--help" || arg == u"-h" || arg == u"help";
}

bool asksForVersion(const QString& arg) {
    return arg == u"--version" || arg == u"-v";
}

// "help" counts only as the command itself; the options count anywhere, so
// "hy3tool build --help" prints the usage too.
bool asksToPrint(const QStringList& args) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        if ((i == 0 || args[i] != u"help") && (asksForHelp(args[i]) || asksForVersion(args[i])))
            return true;
    }
    return false;
}

} // namespace

// Writes by length, so the bytes go out as UTF-8 whatever the locale, and a NUL inside the text
// does not cut it short.
void CommandLineTool::print(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

int CommandLineTool::fail(const QString& message, int code) const {
    print(stderr, QString::fromUtf8(m_name) + QStringLiteral(": ") + message + u'\n');
    return code;
}

int CommandLineTool::usageError(const QString& message) const {
    fail(message, Usage);
    std::fputs(m_usage, stderr);
    return Usage;
}

bool CommandLineTool::onlyPrints(int argc, char** argv) {
    QStringList args;
    // Starts at 1 to leave out the program's name; index 0 of `args` is then the command, the one
    // place where asksToPrint accepts a bare "help".
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return asksToPrint(args);
}

int CommandLineTool::printHelpOrVersion(const QStringList& args) const {
    for (const QString& arg : args) {
        if (asksForVersion(arg)) {
            printVersion();
            return Ok;
        }
        if (asksForHelp(arg))
            break;
    }
    std::fputs(m_usage, stdout);
    return Ok;
}

void CommandLineTool::printVersion() const {
    QString text = QString::fromUtf8(m_name) + u' ' + QStringLiteral(FAREBOARD_VERSION) + u'\n';
    if (m_about)
        text += QString::fromUtf8(m_about) + u'\n';
    print(stdout, text);
}

void CommandLineTool::addCommand(const QString& name, Command command) {
    m_commands.emplace_back(name, std::move(command));
}

int CommandLineTool::run(QStringList args) const {
    if (args.isEmpty())
        return usageError(QStringLiteral("コマンドがありません"));
    if (asksToPrint(args))
        return printHelpOrVersion(args);
    const QString command = args.takeFirst();
    // The first match wins, so a second command added under the same name is not reached.
    for (const auto& [name, run] : m_commands) {
        if (name == command)
            return run(args);
    }
    return usageError(QStringLiteral("知らないコマンドです: ") + command);
}
