/*
 * Checks which settings file a run uses and where its companion files lie.
 * SettingsLocation::choose takes its facts through Inputs, so the tests can describe a program
 * folder, a user folder and a command line without starting a program. A file given on the command
 * line comes first, then one beside the program if that folder is writable, then the user's config
 * folder. The remaining tests cover relative paths, the speech and view files, and the inputs
 * gathered for the running program.
 */
#include "settings/core/SettingsLocation.h"
#include "support/CaseName.h"
#include "support/ScratchMount.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using Kind = SettingsLocation::Kind;

struct LocationCase {
    std::string name;
    bool commandLine;           // --settings FILE given
    bool fileBesideProgram;     // fareboard.in4 lies beside the executable
    bool programFolderReadOnly; // the user cannot write the executable's folder
    Kind kind;
};

// GoogleTest finds this by argument lookup and prints the row's name for a parameter instead of
// its raw bytes.
void PrintTo(const LocationCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsLocationOrder : public ::testing::TestWithParam<LocationCase> {
protected:
    // GoogleTest builds a new fixture for each row, so files made for one row are not there for
    // the next.
    TempDir root;
};

TEST_P(SettingsLocationOrder, ChoosesTheFileOfTheRun) {
    const LocationCase& c = GetParam();
    const QString bin = root.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    if (c.fileBesideProgram)
        root.write(QStringLiteral("bin/fareboard.in4"), QByteArray(488, '\0'));

    SettingsLocation::Inputs inputs;
    inputs.programFolder = bin;
    inputs.programBaseName = QStringLiteral("fareboard");
    inputs.userConfigFolder = root.filePath(QStringLiteral("config/fareboard"));
    if (c.commandLine)
        inputs.commandLineFile = root.filePath(QStringLiteral("busco/profile.in4"));

    // Root may write anywhere else, so the folder is seen through a
    // read-only bind mount.
    std::unique_ptr<ScratchMount> readOnly;
    // The pointer is declared outside this block so that the mount lasts until choose has run and
    // its result is checked.
    if (c.programFolderReadOnly) {
        readOnly = std::make_unique<ScratchMount>(ScratchMount::ReadOnlyView{bin});
        // Mounting may not be possible where the tests run, and the row is then skipped, not
        // failed.
        if (!readOnly->ok())
            GTEST_SKIP() << "no read-only program folder: " << readOnly->failure().toStdString();
        // Makes sure the view really is unwritable; otherwise the row would exercise the portable
        // choice.
        ASSERT_FALSE(QFileInfo(readOnly->path()).isWritable());
        // From here the program folder is the mount's path. The file written to bin before
        // mounting is seen through it, so the row has a file beside the program that cannot be
        // saved to.
        inputs.programFolder = readOnly->path();
    }

    const SettingsLocation::Choice choice = SettingsLocation::choose(inputs);
    EXPECT_EQ(choice.kind, c.kind);
    switch (c.kind) {
    case Kind::CommandLine:
        EXPECT_EQ(choice.file, inputs.commandLineFile);
        break;
    case Kind::Portable:
        // Built from inputs, not from bin, so that it follows the folder choose was actually
        // given.
        EXPECT_EQ(choice.file,
                  QDir(inputs.programFolder).filePath(QStringLiteral("fareboard.in4")));
        break;
    case Kind::UserConfig:
        EXPECT_EQ(choice.file, root.filePath(QStringLiteral("config/fareboard/fareboard.in4")));
        // Nothing is made before the first save.
        EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("config"))));
        break;
    }
}

// The rows vary one condition at a time. A file beside the program gives Portable, the same file
// in a read-only folder gives UserConfig, and a command line file wins with or without a file
// beside the program.
INSTANTIATE_TEST_SUITE_P(
    Order, SettingsLocationOrder,
    ::testing::Values(
        LocationCase{"UserConfigWhenNothingLiesBesideTheProgram", false, false, false,
                     Kind::UserConfig},
        LocationCase{"PortableWhenAFileLiesBesideAWritableProgram", false, true, false,
                     Kind::Portable},
        LocationCase{"CommandLineBeforePortable", true, true, false, Kind::CommandLine},
        LocationCase{"CommandLineBeforeUserConfig", true, false, false, Kind::CommandLine},
        LocationCase{"UnwritableProgramFolderFallsBackToUserConfig", false, true, true,
                     Kind::UserConfig},
        LocationCase{"NoFileInAnUnwritableProgramFolder", false, false, true, Kind::UserConfig}),
    CaseName());

// A path typed by the user is relative to the folder the program was started in, so it is resolved
// against the current folder when the choice is made. A later change of folder then cannot move
// the file.
TEST(SettingsLocation, RelativeCommandLineFileIsMadeAbsolute) {
    SettingsLocation::Inputs inputs;
    inputs.commandLineFile = QStringLiteral("profiles/busco.in4");
    EXPECT_EQ(SettingsLocation::choose(inputs).file,
              QDir::current().absoluteFilePath(QStringLiteral("profiles/busco.in4")));
}

// Both names are placed in the folder of the settings file, so a portable copy on a stick keeps
// its companion files with it.
TEST(SettingsLocation, SpeechAndViewFilesLieBesideTheSettingsFileInUse) {
    const QString settings = QStringLiteral("/media/usb/fareboard/fareboard.in4");
    EXPECT_EQ(SettingsLocation::speechFile(settings),
              QStringLiteral("/media/usb/fareboard/speech.conf"));
    EXPECT_EQ(SettingsLocation::viewFile(settings),
              QStringLiteral("/media/usb/fareboard/fareboard.conf"));
}

TEST(SettingsLocation, ThisProgramKeepsItsUserSettingsUnderTheConfigFolder) {
    const TempDir home;
    // The variable belongs to the whole process, so it is set just for the one call that reads it
    // and removed before the result is checked.
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    const SettingsLocation::Inputs inputs = SettingsLocation::ofThisProgram();
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(inputs.userConfigFolder, home.filePath(QStringLiteral("fareboard")));
}

} // namespace
