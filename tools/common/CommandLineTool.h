#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

// What the project's command-line tools share: output in UTF-8, errors on
// the standard error after the tool's name, the exit codes, and the first
// argument choosing a command (or --help).
class CommandLineTool {
public:
    enum ExitCode { Ok = 0, Failed = 1, Usage = 2 };
    using Command = std::function<int(const QStringList& args)>;

    // `usage` is printed by --help and after a usage error.
    CommandLineTool(const char* name, const char* usage) : m_name(name), m_usage(usage) {}

    static void print(FILE* stream, const QString& text);
    // "NAME: message" on the standard error; returns `code`.
    int fail(const QString& message, int code = Failed) const;
    // The message, then the usage, on the standard error; returns Usage.
    int usageError(const QString& message) const;

    void addCommand(const QString& name, Command command);
    // Runs the command named by args[0] with the rest of the arguments.
    int run(QStringList args) const;

private:
    const char* m_name;
    const char* m_usage;
    std::vector<std::pair<QString, Command>> m_commands;
};
