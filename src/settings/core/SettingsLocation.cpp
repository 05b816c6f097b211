/*
 * Works out which settings file a run uses and derives the paths of its companion files from it.
 * ofThisProgram gathers the facts of the process into Inputs, and choose ranks them. choose looks
 * at nothing but its argument and the file system, so it can be run on made-up folders. No file or
 * folder is created here.
 */
#include "settings/core/SettingsLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// A relative settings path is resolved against the current directory first; /a/x.in4 with
// speech.conf gives /a/speech.conf.
QString besideSettings(const QString& settingsFile, const QString& name) {
    return QFileInfo(settingsFile).absoluteDir().filePath(name);
}

} // namespace

SettingsLocation::Choice SettingsLocation::choose(const Inputs& inputs) {
    if (!inputs.commandLineFile.isEmpty())
        return {QFileInfo(inputs.commandLineFile).absoluteFilePath(), Kind::CommandLine};
    const QString portable =
        QDir(inputs.programFolder).filePath(inputs.programBaseName + QStringLiteral(".in4"));
    // isFile rules out a folder of that name. If either test fails, the choice falls through to
    // the user's folder.
    if (QFileInfo(portable).isFile() && QFileInfo(inputs.programFolder).isWritable())
        return {portable, Kind::Portable};
    return {QDir(inputs.userConfigFolder).filePath(QStringLiteral("fareboard.in4")),
            Kind::UserConfig};
}

SettingsLocation::Inputs SettingsLocation::ofThisProgram(const QString& commandLineFile) {
    Inputs inputs;
    inputs.commandLineFile = commandLineFile;
    inputs.programFolder = QCoreApplication::applicationDirPath();
    // Only the last suffix is dropped, so board.v2.exe looks for board.v2.in4.
    inputs.programBaseName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // Named after the program, not after whatever binary asks (tests).
    const QString configRoot =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    inputs.userConfigFolder = QDir(configRoot).filePath(QStringLiteral("fareboard"));
    return inputs;
}

QString SettingsLocation::speechFile(const QString& settingsFile) {
    return besideSettings(settingsFile, QStringLiteral("speech.conf"));
}

QString SettingsLocation::viewFile(const QString& settingsFile) {
    return besideSettings(settingsFile, QStringLiteral("fareboard.conf"));
}
