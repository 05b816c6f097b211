// A named pipe (or a folder) where a setting, a route or a command line
// names a file: every reader refuses it at once with its own message. A
// plain open() of a pipe waits for a writer for ever, on the window thread
// for a fare file; here a reader that hangs is set free and fails its case.
#include "board/core/BoardViewFile.h"
#include "board/core/FareFile.h"
#include "panel/core/BacklightError.h"
#include "panel/ui/PanelPictureFile.h"
#include "platform/core/WholeFile.h"
#include "route/core/RouteFolder.h"
#include "settings/core/SettingsFile.h"
#include "sound/core/BroadcastFile.h"
#include "sound/core/ReadingDictionary.h"
#include "sound/core/SpeechSettings.h"
#include "sound/ui/AudioDevice.h"
#include "sound/ui/SoundMixer.h"
#include "support/CaseName.h"
#include "support/NamedPipe.h"
#include "support/TempDir.h"
#include "ticket/core/TicketPlugin.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString notRegular = QStringLiteral("通常のファイルではありません");

// What a reader made of the file at `path`: its message, or a word that
// tells its outcome where it has no message.
using Reader = std::function<QString(const QString& path)>;

struct PipeCase {
    std::string name;
    QString fileName; // where the program looks for that kind of file
    Reader read;
    QString said; // the reader's message contains this
};

QString fareFile(const QString& path) {
    RunState state;
    state.Section = 1;
    FareTable table;
    const FareLoadResult result = loadFareFile(path, state, table);
    return result.loaded() ? QStringLiteral("loaded") : result.message();
}

QString routeFile(const QString& path) {
    QByteArray bytes;
    QString error;
    return RouteFolder::readCapped(path, bytes, &error) ? QStringLiteral("read") : error;
}

QString editorReadings(const QString& path) {
    QByteArray bytes;
    QString reason;
    return WholeFile::read(path, ReadingDictionary::maxFileBytes, bytes, &reason)
               ? QStringLiteral("read")
               : reason;
}

QString broadcastFile(const QString& path) {
    return BroadcastFile::read(path).failure == BroadcastFile::Failure::Missing
               ? QStringLiteral("unreadable")
               : QStringLiteral("read");
}

QString sound(const QString& path) {
    if (!AudioDevice::instance().open())
        return QStringLiteral("no device");
    constexpr int channel = 1;
    SoundMixer::instance().play(channel, path);
    return SoundMixer::instance().waitForStart(channel) ? QStringLiteral("playing")
                                                        : QStringLiteral("silent");
}

QString panelPicture(const QString& path) {
    const PanelPictureFile::Result result = PanelPictureFile::load(path);
    return result.error == 0 ? QStringLiteral("loaded")
                             : BacklightError::message(result.error, result.detail);
}

QString plugin(const QString& path) {
    QString why;
    return TicketPlugin::load(path, &why) ? QStringLiteral("loaded") : why;
}

QString readings(const QString& path) {
    QStringList problems;
    ReadingDictionary::load(path, &problems);
    return problems.join(u'\n');
}

QString settingsFile(const QString& path) {
    QByteArray bytes;
    const std::optional<SettingsError> error = SettingsFile(path).read(bytes);
    return error ? error->message() : QStringLiteral("read");
}

QString speechSettings(const QString& path) {
    return SpeechSettings::load(path).rate == SpeechSettings{}.rate ? QStringLiteral("defaults")
                                                                    : QStringLiteral("read");
}

QString boardView(const QString& path) {
    return BoardViewFile::load(path) == BoardView{} ? QStringLiteral("defaults")
                                                    : QStringLiteral("read");
}

void PrintTo(const PipeCase& row, std::ostream* out) {
    *out << row.name;
}

class PipeForFile : public ::testing::TestWithParam<PipeCase> {};

TEST_P(PipeForFile, IsRefusedAtOnce) {
    TempDir dir;
    const NamedPipe pipe(dir.filePath(GetParam().fileName));
    ASSERT_TRUE(pipe.made());
    QString said;
    EXPECT_TRUE(pipe.finishesAlone([&] { said = GetParam().read(pipe.path()); }))
        << "the reader waited on the pipe";
    EXPECT_TRUE(said.contains(GetParam().said)) << said.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Readers, PipeForFile,
    ::testing::Values(
        PipeCase{"FareFile", QStringLiteral("99.hy3"), fareFile,
                 QStringLiteral("運賃データのファイル")},
        PipeCase{"EditorRouteFile", QStringLiteral("99tp.csv"), routeFile, notRegular},
        PipeCase{"EditorReadings", QStringLiteral("readings.csv"), editorReadings, notRegular},
        PipeCase{"BroadcastFile", QStringLiteral("99tp.csv"), broadcastFile,
                 QStringLiteral("unreadable")},
        PipeCase{"Sound", QStringLiteral("chime.wav"), sound, QStringLiteral("silent")},
        PipeCase{"PanelPicture", QStringLiteral("on1.bmp"), panelPicture, notRegular},
        PipeCase{"TicketPlugin", QStringLiteral("ticket.4SP"), plugin,
                 QStringLiteral("cannot open")},
        PipeCase{"ReadingDictionary", QStringLiteral("readings.csv"), readings, notRegular},
        PipeCase{"SettingsFile", QStringLiteral("fareboard.in4"), settingsFile, notRegular},
        PipeCase{"SpeechSettings", QStringLiteral("speech.conf"), speechSettings,
                 QStringLiteral("defaults")},
        PipeCase{"BoardView", QStringLiteral("fareboard.view"), boardView,
                 QStringLiteral("defaults")}),
    CaseName());

// The fare board's own message names the file and why.
TEST(PipeForFile, TheFareMessageNamesTheFileAndWhy) {
    TempDir dir;
    const NamedPipe pipe(dir.filePath(QStringLiteral("99.hy3")));
    ASSERT_TRUE(pipe.made());
    QString said;
    ASSERT_TRUE(pipe.finishesAlone([&] { said = fareFile(pipe.path()); }));
    EXPECT_TRUE(said.contains(pipe.path())) << said.toStdString();
    EXPECT_TRUE(said.contains(notRegular)) << said.toStdString();
}

} // namespace
