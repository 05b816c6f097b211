// The real program, ended from outside as a logout, `kill` or Ctrl+C ends
// it, and started twice on one settings file. It runs on a private session
// bus of its own, through which the test sets a route, so the route sound
// has opened the audio device (SDL's disk driver) before the signal comes.
#include "ProgramFolder.h"
#include "remote/core/RemoteNames.h"
#include "settings/core/SettingsImage.h"
#include "settings/core/SettingsLayout.h"
#include "sound/SoundFixtures.h"
#include "support/CaseName.h"
#include "support/PrivateBus.h"
#include "support/QtPrinters.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The test's own session bus, and its connection to it.
class TestBus {
public:
    const QString& address() const { return m_bus.address(); }
    QDBusConnection connection() const { return QDBusConnection::connectToBus(address(), name); }
    ~TestBus() { QDBusConnection::disconnectFromBus(name); }

    static inline const QString name = QStringLiteral("end-from-outside");

private:
    PrivateBus m_bus;
};

class EndFromOutside : public ::testing::Test {
protected:
    void SetUp() override {
        if (bus.address().isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed (Debian package dbus-daemon)";
        SettingsImage records;
        records.options.folders.fareData = folder.path();
        records.options.folders.broadcastData = folder.path();
        records.options.sounds.routeSet = folder.sound(QStringLiteral("route.wav"));
        folder.write(QStringLiteral("fareboard.in4"), SettingsLayout::write(records));
    }

    void TearDown() override {
        for (QProcess* board : {&first, &second}) {
            if (board->state() != QProcess::NotRunning) {
                board->kill();
                board->waitForFinished();
            }
        }
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("disk"));
        env.insert(QStringLiteral("SDL_DISKAUDIOFILE"), audioFile());
        env.insert(QStringLiteral("SDL_DISKAUDIODELAY"), QStringLiteral("0"));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        env.insert(QStringLiteral("FAREBOARD_REPORT_FIRST_FRAME"), QStringLiteral("1"));
        return env;
    }

    void start(QProcess& board, const QProcessEnvironment& env) {
        board.setProcessEnvironment(env);
        board.start(QStringLiteral(FAREBOARD_PATH),
                    {QStringLiteral("--settings"), folder.settingsPath()});
        ASSERT_TRUE(board.waitForStarted(10000)) << board.errorString().toStdString();
    }

    // Until the board has painted its first frame and is on the bus.
    bool waitUntilUp(QProcess& board) {
        const bool painted = QTest::qWaitFor(
            [&] {
                return board.state() == QProcess::NotRunning ||
                       board.peek(4096).contains("painted");
            },
            30000);
        const QDBusConnection connection = bus.connection();
        return painted && board.state() == QProcess::Running &&
               QTest::qWaitFor(
                   [&] {
                       return connection.interface()->isServiceRegistered(RemoteNames::service);
                   },
                   10000);
    }

    void setRoute() {
        QDBusMessage call =
            QDBusMessage::createMethodCall(RemoteNames::service, RemoteNames::path,
                                           RemoteNames::interface, QStringLiteral("SetRoute"));
        call << QStringLiteral("12") << QStringLiteral("1");
        const QDBusMessage reply = bus.connection().call(call, QDBus::Block, 20000);
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    }

    QString audioFile() const { return folder.filePath(QStringLiteral("audio.raw")); }

    TestBus bus;
    ProgramFolder folder;
    QProcess first;
    QProcess second;
};

struct SignalCase {
    std::string name;
    int signal;

    friend void PrintTo(const SignalCase& row, std::ostream* out) { *out << row.name; }
};

class EndSignal : public EndFromOutside, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(EndSignal, AfterASoundTheBoardSavesItsSettingsAndEnds) {
    start(first, environment());
    ASSERT_TRUE(waitUntilUp(first)) << first.readAllStandardError().toStdString();
    setRoute();
    // The route sound opened the audio device: SDL runs in the board now.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(audioFile()).size() > 0; }, 20000));
    // What the board restored from the file; the end must write it back.
    ASSERT_TRUE(QFile::remove(folder.settingsPath()));

    QElapsedTimer ending;
    ending.start();
    ASSERT_EQ(::kill(pid_t(first.processId()), GetParam().signal), 0);
    ASSERT_TRUE(first.waitForFinished(20000)) << "the board did not end";
    std::printf("ended %lld ms after the signal\n", ending.elapsed());
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();

    SettingsImage saved;
    ASSERT_FALSE(SettingsLayout::read(bytesOf(folder.settingsPath()), saved))
        << "no settings file after the end";
    EXPECT_EQ(saved.options.sounds.routeSet, folder.sound(QStringLiteral("route.wav")));
    EXPECT_EQ(saved.options.folders.fareData, folder.path());
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignal,
                         ::testing::Values(SignalCase{"Terminate", SIGTERM},
                                           SignalCase{"Interrupt", SIGINT},
                                           SignalCase{"HangUp", SIGHUP}),
                         CaseName());

QDBusMessage callBoard(const QDBusConnection& connection, const QString& method,
                       const QVariantList& arguments = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(RemoteNames::service, RemoteNames::path,
                                                       RemoteNames::interface, method);
    call.setArguments(arguments);
    return connection.call(call, QDBus::Block, 20000);
}

// The remote's quit runs the same end: answered, then the settings saved
// and the program gone, with no question anybody would have to answer.
TEST_F(EndFromOutside, TheRemotesQuitSavesTheSettingsAndEnds) {
    start(first, environment());
    ASSERT_TRUE(waitUntilUp(first)) << first.readAllStandardError().toStdString();
    setRoute();
    ASSERT_TRUE(QFile::remove(folder.settingsPath()));
    const QDBusMessage reply = callBoard(bus.connection(), QStringLiteral("Quit"));
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    ASSERT_TRUE(first.waitForFinished(20000)) << "the board did not end";
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    SettingsImage saved;
    ASSERT_FALSE(SettingsLayout::read(bytesOf(folder.settingsPath()), saved))
        << "no settings file after the quit";
    EXPECT_EQ(saved.options.folders.fareData, folder.path());
}

// Each sound is a tone of its own level, played one after the other
// (synchronous), so the disk audio says which were heard and how long.
class GoToSounds : public EndFromOutside {
protected:
    static constexpr int stepLevel = 3000;
    static constexpr int stepMs = 200;
    static constexpr int chimeLevel = 3500;
    static constexpr int chimeMs = 150;
    static constexpr int announcementMs = 250;
    // Item k of route 12's broadcast, recorded.
    static int announcementLevel(int item) { return 4000 + 300 * item; }

    void SetUp() override {
        EndFromOutside::SetUp();
        if (IsSkipped())
            return;
        SettingsImage records;
        records.options.folders.fareData = folder.path();
        records.options.folders.broadcastData = folder.path();
        Options::Sounds& sounds = records.options.sounds;
        sounds.step.always = true;
        sounds.step.synchronous = true;
        sounds.step.fixed =
            folder.write(QStringLiteral("step.wav"), SoundFixtures::toneWav(stepLevel, stepMs, 50));
        sounds.broadcast.always = true;
        sounds.broadcast.synchronous = true;
        sounds.broadcast.fixed = folder.write(QStringLiteral("chime.wav"),
                                              SoundFixtures::toneWav(chimeLevel, chimeMs, 50));
        QDir(folder.path()).mkdir(QStringLiteral("12tp"));
        for (int item = 1; item <= 16; ++item)
            folder.write(QStringLiteral("12tp/%1.wav").arg(item, 3, 10, QLatin1Char('0')),
                         SoundFixtures::toneWav(announcementLevel(item), announcementMs, 50));
        folder.write(QStringLiteral("fareboard.in4"), SettingsLayout::write(records));
    }

    // How many samples of the disk audio are at each level.
    std::map<int, qint64> levelsHeard() const {
        const QByteArray bytes = bytesOf(audioFile());
        std::map<int, qint64> counts;
        for (qsizetype at = 0; at + 1 < bytes.size(); at += 2) {
            qint16 sample = 0;
            memcpy(&sample, bytes.constData() + at, 2);
            if (sample != 0)
                ++counts[std::abs(int(sample))];
        }
        return counts;
    }

    static qint64 samplesOf(int ms) { return qint64(44100) * ms / 1000 * 2; } // stereo
};

TEST_F(GoToSounds, OnlyThatStopsSoundAndAnnouncementPlay) {
    // In real time, so the file holds what was heard and not a flood of silence.
    QProcessEnvironment env = environment();
    env.remove(QStringLiteral("SDL_DISKAUDIODELAY"));
    start(first, env);
    ASSERT_TRUE(waitUntilUp(first)) << first.readAllStandardError().toStdString();
    const QDBusConnection connection = bus.connection();
    QDBusMessage route = callBoard(connection, QStringLiteral("SetRouteWithoutLampTest"),
                                   {QStringLiteral("12"), QStringLiteral("1")});
    ASSERT_EQ(route.type(), QDBusMessage::ReplyMessage) << route.errorMessage().toStdString();
    // The voice starts in the background; the announcement needs it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QDBusMessage get = QDBusMessage::createMethodCall(
                RemoteNames::service, RemoteNames::path,
                QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
            get << QString(RemoteNames::interface) << QStringLiteral("SpeechAvailable");
            const QDBusMessage reply = connection.call(get, QDBus::Block, 5000);
            return reply.arguments().value(0).value<QDBusVariant>().variant().toBool();
        },
        20000));
    // Ready again after the voice came: the route once more, without sound.
    route = callBoard(connection, QStringLiteral("SetRouteWithoutLampTest"),
                      {QStringLiteral("12"), QStringLiteral("1")});
    ASSERT_EQ(route.type(), QDBusMessage::ReplyMessage);

    const QDBusMessage reply = callBoard(connection, QStringLiteral("GoTo"), {5});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    const qint64 expected = samplesOf(announcementMs);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return levelsHeard()[announcementLevel(5)] >= expected; }, 20000))
        << "the announcement of stop 5 was not heard";
    QTest::qWait(300);
    callBoard(connection, QStringLiteral("Quit"));
    first.waitForFinished(20000);

    std::map<int, qint64> heard = levelsHeard();
    EXPECT_EQ(heard[stepLevel], samplesOf(stepMs)) << "stop 5's sound, once";
    EXPECT_EQ(heard[chimeLevel], samplesOf(chimeMs)) << "the chime before it, once";
    EXPECT_EQ(heard[announcementLevel(5)], expected) << "stop 5's announcement, once";
    for (int item = 1; item <= 16; ++item) {
        if (item != 5) {
            EXPECT_EQ(heard[announcementLevel(item)], 0) << "item " << item;
        }
    }
}

// The lock beside the settings file keeps a second board off it, even when
// neither can reach a session bus; a board killed outright leaves no lock
// that keeps the next one out.
TEST_F(EndFromOutside, ASecondBoardOnTheSameSettingsFileRefusesToStartWithoutABus) {
    QProcessEnvironment noBus = environment();
    noBus.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                 QStringLiteral("unix:path=/nonexistent/bus"));
    start(first, noBus);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.peek(4096).contains("painted"); }, 30000));

    start(second, noBus);
    QString said;
    const bool refused = QTest::qWaitFor(
        [&] {
            said += QString::fromUtf8(second.readAllStandardError());
            return said.contains(
                QStringLiteral("同じ設定ファイルを使うミルボアがすでに起動しています"));
        },
        30000);
    EXPECT_TRUE(refused) << said.toStdString();
    EXPECT_TRUE(said.contains(folder.settingsPath())) << said.toStdString();
    EXPECT_FALSE(second.readAllStandardOutput().contains("painted"));
    second.kill(); // its message waits for an OK nobody gives here
    second.waitForFinished();
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    ASSERT_TRUE(first.waitForFinished(10000));
    start(second, noBus);
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.peek(4096).contains("painted"); }, 30000))
        << second.readAllStandardError().toStdString();
}

// One board per session: a second one on the same bus, with a settings file
// of its own, shows none of its windows, only its message (which waits for
// an OK nobody gives here).
TEST_F(EndFromOutside, ASecondBoardOnTheSameBusShowsNoWindow) {
    start(first, environment());
    ASSERT_TRUE(waitUntilUp(first)) << first.readAllStandardError().toStdString();
    const ProgramFolder other;
    second.setProcessEnvironment(environment());
    second.start(QStringLiteral(FAREBOARD_PATH),
                 {QStringLiteral("--settings"), other.settingsPath()});
    ASSERT_TRUE(second.waitForStarted(10000)) << second.errorString().toStdString();
    // A board paints its first frame well within this.
    QTest::qWait(3000);
    EXPECT_EQ(second.state(), QProcess::Running) << "it waits on its message";
    EXPECT_FALSE(second.readAllStandardOutput().contains("painted"));
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(bus.connection().interface()->isServiceRegistered(RemoteNames::service).value());
}

} // namespace
