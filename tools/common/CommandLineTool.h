#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

// What the project's command-line tools share: output in UTF-8, errors on
// the standard error after the tool's name, the exit codes, the first
// argument choosing a command, and --help and --version.
class CommandLineTool {
public:
    enum ExitCode { Ok = 0, Failed = 1, Usage = 2 };
    using Command = std::function<int(const QStringList& args)>;

    // `usage` is printed by --help and after a usage error; `about`, one
    // line saying what the tool is, follows the version.
    CommandLineTool(const char* name, const char* usage, const char* about = nullptr)
        : m_name(name), m_usage(usage), m_about(about) {}

    static void print(FILE* stream, const QString& text);
    // "NAME: message" on the standard error; returns `code`.
    int fail(const QString& message, int code = Failed) const;
    // The message, then the usage, on the standard error; returns Usage.
    int usageError(const QString& message) const;

    // Whether any of the arguments (argv, the program's name first) asks
    // only for the usage or the version: a program with windows answers
    // those before it connects to a display.
    static bool onlyPrints(int argc, char** argv);
    // Prints the usage or the version, whichever `args` asks for first.
    int printHelpOrVersion(const QStringList& args) const;

    void addCommand(const QString& name, Command command);
    // Runs the command named by args[0] with the rest of the arguments.
    int run(QStringList args) const;

private:
    void printVersion() const;

    const char* m_name;
    const char* m_usage;
    const char* m_about;
    std::vector<std::pair<QString, Command>> m_commands;
};
