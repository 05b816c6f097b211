/*
 * Chooses and runs a command: the caller registers its commands first, then run matches the first
 * argument against them, passes on the rest and returns the command's own result as the exit code.
 */
#include "CommandLineTool.h"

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

void CommandLineTool::addCommand(const QString& name, Command command) {
    m_commands.emplace_back(name, std::move(command));
}

int CommandLineTool::run(QStringList args) const {
    if (args.isEmpty())
        return usageError(QStringLiteral("no command given"));
    const QString command = args.takeFirst();
    if (command == u"--help" || command == u"-h" || command == u"help") {
        std::fputs(m_usage, stdout);
        return Ok;
    }
    // Commands are tried in the order they were added, so the first of two equal names wins; the
    // help words are taken before this.
    for (const auto& [name, run] : m_commands) {
        if (name == command)
            return run(args);
    }
    return usageError(QStringLiteral("unknown command: ") + command);
}
