// The commands the README shows work for a newcomer who has only run
// ./scripts/run: the programs they name are where that build puts them, and
// none of them writes into the source tree's samples.

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The indented command lines of the README.
QStringList commandLines() {
    QFile file(QStringLiteral(FAREBOARD_SOURCE_DIR "/README.md"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(QStringLiteral("    ")) && !line.trimmed().startsWith(u'|'))
            lines << line.trimmed();
    }
    return lines;
}

TEST(ReadmeCommands, ProgramsAreWhereScriptsRunBuildsThem) {
    static const QRegularExpression program(QStringLiteral("^build/([a-z]+)/(\\S+)"));
    int programs = 0;
    for (const QString& line : commandLines()) {
        const QRegularExpressionMatch match = program.match(line);
        if (!match.hasMatch())
            continue;
        ++programs;
        EXPECT_EQ(match.captured(1), QStringLiteral("release"))
            << "./scripts/run builds build/release only: " << line.toStdString();
        // The same targets lie at the same places in every build folder.
        const QFileInfo built(QStringLiteral(FAREBOARD_BINARY_DIR "/") + match.captured(2));
        EXPECT_TRUE(built.isFile() && built.isExecutable()) << line.toStdString();
    }
    EXPECT_GE(programs, 6);
}

TEST(ReadmeCommands, NothingIsWrittenIntoTheSamples) {
    static const QRegularExpression intoSamples(QStringLiteral("-o\\s+\\S*samples/"));
    for (const QString& line : commandLines())
        EXPECT_FALSE(line.contains(intoSamples)) << line.toStdString();
}

} // namespace
