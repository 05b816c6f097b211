#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// One command line of fareboard-remote, turned into the board's method and
// its arguments, or into a query of the board.
struct RemoteCommand {
    enum class Kind { Call, Status, Watch, Screenshot, Help, Version };

    Kind kind = Kind::Help;
    QString method;         // for Call: the board's method
    QVariantList arguments; // for Call
    bool json = false;      // for Status
    QString outputFile;     // for Screenshot: where the PNG goes
    double scale = 0;       // for Screenshot: 0 is the scale the board is shown at

    // Help and Version need no board: they only print this text.
    bool printsOnly() const { return kind == Kind::Help || kind == Kind::Version; }
    QString printedText() const;

    // nullopt with `error` set when the words are not a command.
    static std::optional<RemoteCommand> parse(const QStringList& words, QString* error);
};

namespace RemoteExit {
enum Code {
    Done = 0,
    Refused = 1, // the board refused or the call failed
    NoBoard = 2, // no board runs in this session
    Usage = 64   // the command line is not a command
};
}

extern const char remoteUsageText[];
