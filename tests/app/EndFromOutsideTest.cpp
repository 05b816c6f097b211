// The real program, ended from outside as a logout, `kill` or Ctrl+C ends
// it, and started twice on one settings file. It runs on a private session
// bus of its own, through which the test sets a route, so the route sound
// has opened the audio device (SDL's disk driver) before the signal comes.
#include "ProgramFolder.h"
#include "remote/core/RemoteNames.h"
#include "settings/core/SettingsImage.h"
#include "settings/core/SettingsLayout.h"
#include "sound/SoundFixtures.h"
#include "sound/core/OpenJTalkVoice.h"
#include "sound/core/SpeechSettings.h"
#include "sound/core/SpeechSynthesizer.h"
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
#include <algorithm>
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
        SettingsImage records = routeSettings();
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

    // Settings with the folder's routes.
    SettingsImage routeSettings() const {
        SettingsImage records;
        records.options.folders.fareData = folder.path();
        records.options.folders.broadcastData = folder.path();
        return records;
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

// The libraries mapped into a running process, one file name a line.
QString mappedLibraries(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return QString();
    QString names;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.lastIndexOf('/');
        if (slash >= 0 && line.contains(".so"))
            names += QString::fromUtf8(line.mid(slash + 1)) + u'\n';
    }
    return names;
}

// The board plays through SDL's core audio alone: the route sound was
// decoded by the helper, and neither the mixer library nor the codecs it
// brings is ever mapped into the board.
TEST_F(EndFromOutside, TheBoardPlaysWithoutTheMixerLibrary) {
    start(first, environment());
    ASSERT_TRUE(waitUntilUp(first)) << first.readAllStandardError().toStdString();
    setRoute();
    const auto heard = [&] {
        const QByteArray audio = bytesOf(audioFile());
        return std::any_of(audio.cbegin(), audio.cend(), [](char byte) { return byte != 0; });
    };
    ASSERT_TRUE(QTest::qWaitFor(heard, 20000)) << "the route sound was not heard";
    const QString libraries = mappedLibraries(first.processId());
    EXPECT_TRUE(libraries.contains(QStringLiteral("libSDL2-2.0.so"))) << libraries.toStdString();
    // The mixer and what only it pulls in (pulse, sndfile, vorbis and
    // FLAC come with SDL2 itself).
    for (const char* codec : {"libSDL2_mixer", "libfluidsynth", "libmodplug", "libinstpatch",
                              "libvorbisfile", "libopusfile", "libjack", "libreadline"}) {
        EXPECT_FALSE(libraries.contains(QString::fromLatin1(codec))) << codec << " in the board:\n"
                                                                     << libraries.toStdString();
    }
}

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

// A board killed outright leaves its speech cache folder; the next board
// removes it on start, and nothing else in the cache folder.
TEST_F(EndFromOutside, TheSpeechCacheOfAKilledBoardGoesAtTheNextStart) {
    const QString cache = folder.filePath(QStringLiteral("cache"));
    const QDir speech(cache + QStringLiteral("/fareboard"));
    ASSERT_TRUE(speech.mkpath(QStringLiteral("speech-notes")));
    const auto foldersOf = [&](qint64 pid) {
        return speech.entryList({QStringLiteral("speech-%1-*").arg(pid)}, QDir::Dirs);
    };
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    start(first, env);
    ASSERT_TRUE(waitUntilUp(first)) << first.readAllStandardError().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return foldersOf(first.processId()).size() == 1; }, 20000));
    const QString killed = speech.filePath(foldersOf(first.processId()).first());
    ASSERT_EQ(::kill(pid_t(first.processId()), SIGKILL), 0);
    ASSERT_TRUE(first.waitForFinished(20000));
    ASSERT_TRUE(QFileInfo(killed).isDir()) << "nothing could remove it at the kill";

    start(second, env);
    ASSERT_TRUE(waitUntilUp(second)) << second.readAllStandardError().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(killed); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return foldersOf(second.processId()).size() == 1; }, 20000))
        << "the running board's own folder";
    EXPECT_TRUE(QFileInfo(speech.filePath(QStringLiteral("speech-notes"))).isDir());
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
        SettingsImage records = routeSettings();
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

// Route 12's broadcast spoken by Open JTalk, as the disk driver recorded
// it: the left channel of 16-bit stereo at the device's rate.
class SpokenAnnouncement : public EndFromOutside {
protected:
    static constexpr int rate = 44100;
    static constexpr int quietLevel = 300;
    static constexpr int frameSamples = rate / 25; // 40 ms

    void SetUp() override {
        EndFromOutside::SetUp();
        if (IsSkipped())
            return;
        if (!OpenJTalkVoice::missingPart(SpeechSettings{}).isEmpty())
            GTEST_SKIP() << "Open JTalk or its voice is not installed";
        SettingsImage records = routeSettings();
        records.options.sounds.broadcast.always = true;
        folder.write(QStringLiteral("fareboard.in4"), SettingsLayout::write(records));
    }

    std::vector<qint16> leftChannel() const {
        const QByteArray bytes = bytesOf(audioFile());
        std::vector<qint16> left(size_t(bytes.size()) / 4);
        for (size_t i = 0; i < left.size(); ++i)
            memcpy(&left[i], bytes.constData() + i * 4, 2);
        return left;
    }

    // The span from the first to the last sample above the quiet level.
    static std::pair<size_t, size_t> loudSpan(const std::vector<qint16>& samples) {
        size_t first = 0;
        size_t last = samples.size();
        while (first < last && std::abs(samples[first]) < quietLevel)
            ++first;
        while (last > first && std::abs(samples[last - 1]) < quietLevel)
            --last;
        return {first, last};
    }

    // A frame is voiced when it repeats itself at a pitch of a voice
    // (70–400 Hz): its normalised autocorrelation there is high.
    static bool isVoiced(const qint16* frame) {
        double energy = 0;
        for (int i = 0; i < frameSamples; ++i)
            energy += double(frame[i]) * frame[i];
        if (energy < double(frameSamples) * 1000 * 1000)
            return false;
        double best = 0;
        for (int lag = rate / 400; lag <= rate / 70; ++lag) {
            double sum = 0;
            for (int i = 0; i + lag < frameSamples; ++i)
                sum += double(frame[i]) * frame[i + lag];
            best = std::max(best, sum / energy);
        }
        return best > 0.5;
    }
};

TEST_F(SpokenAnnouncement, TheBoardsAnnouncementIsHeardVoicedWithItsPausesAndWholly) {
    QProcessEnvironment env = environment();
    env.remove(QStringLiteral("SDL_DISKAUDIODELAY")); // real time: silence is recorded as such
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), folder.filePath(QStringLiteral("cache")));
    start(first, env);
    ASSERT_TRUE(waitUntilUp(first)) << first.readAllStandardError().toStdString();
    const QDBusConnection connection = bus.connection();
    ASSERT_EQ(callBoard(connection, QStringLiteral("SetRouteWithoutLampTest"),
                        {QStringLiteral("12"), QStringLiteral("1")})
                  .type(),
              QDBusMessage::ReplyMessage);
    // The announcement of stop 5, as Open JTalk speaks it in this process.
    const QString text =
        QStringLiteral("次は、県立病院前です。病院へお越しの方は、こちらでお降りください。");
    SpeechSynthesizer synthesizer(false);
    const SpeechSynthesizer::Speech expected =
        synthesizer.speak(text, SpeechSettings{}, [] { return false; });
    ASSERT_TRUE(expected.byOpenJTalk) << expected.problem.toStdString();
    const auto [expectedFirst, expectedLast] = loudSpan(expected.samples);
    const double expectedSeconds = double(expectedLast - expectedFirst) / expected.sampleRate;
    ASSERT_GT(expectedSeconds, 3.0);

    ASSERT_EQ(callBoard(connection, QStringLiteral("GoTo"), {5}).type(),
              QDBusMessage::ReplyMessage);
    // Until it has been heard and has ended: a second of quiet after it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const std::vector<qint16> heard = leftChannel();
            const auto [from, to] = loudSpan(heard);
            return to > from && heard.size() > to + rate;
        },
        30000))
        << "no announcement heard";
    callBoard(connection, QStringLiteral("Quit"));
    first.waitForFinished(20000);

    const std::vector<qint16> heard = leftChannel();
    const auto [from, to] = loudSpan(heard);
    const double seconds = double(to - from) / rate;
    EXPECT_NEAR(seconds, expectedSeconds, 0.1 * expectedSeconds) << "the whole announcement, once";
    int loud = 0;
    int voiced = 0;
    size_t quietRun = 0;
    size_t longestQuiet = 0;
    for (size_t at = from; at < to; ++at) {
        quietRun = std::abs(heard[at]) < quietLevel ? quietRun + 1 : 0;
        longestQuiet = std::max(longestQuiet, quietRun);
    }
    for (size_t at = from; at + frameSamples <= to; at += frameSamples) {
        loud +=
            std::any_of(heard.begin() + qsizetype(at), heard.begin() + qsizetype(at + frameSamples),
                        [](qint16 sample) { return std::abs(sample) > 3000; });
        voiced += isVoiced(heard.data() + at);
    }
    std::printf("heard %.2f s (Open JTalk here: %.2f s), %d voiced of %d loud frames, "
                "longest pause %.2f s\n",
                seconds, expectedSeconds, voiced, loud, double(longestQuiet) / rate);
    EXPECT_GT(voiced, loud / 3) << "a voice, not noise: " << voiced << " of " << loud;
    EXPECT_GT(voiced * frameSamples, rate) << "over a second of voiced speech";
    EXPECT_GE(double(longestQuiet) / rate, 0.45) << "the pause after the first sentence";
    EXPECT_LT(double(longestQuiet) / rate, 1.0) << "and no gap in the speech";
}

// With English on, the stop names' reader and the English voice run in a
// helper process of their own, started when the English is first needed
// and ended with the board, however the board ends.
class EnglishHelper : public EndFromOutside {
protected:
    void SetUp() override {
        EndFromOutside::SetUp();
        if (IsSkipped())
            return;
        SettingsImage records = routeSettings();
        records.options.sounds.broadcast.always = true;
        records.options.english.enabled = true;
        folder.write(QStringLiteral("fareboard.in4"), SettingsLayout::write(records));
    }

    // The board's English voice helper, by the children of its threads; -1
    // while there is none.
    static qint64 helperOf(qint64 board) {
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(board));
        for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QByteArray children = bytesOf(tasks.filePath(task + QStringLiteral("/children")));
            for (const QByteArray& child : children.split(' ')) {
                if (!child.trimmed().isEmpty() &&
                    bytesOf(QStringLiteral("/proc/%1/comm").arg(QString::fromLatin1(child)))
                        .startsWith("fareboard-engli"))
                    return child.toLongLong();
            }
        }
        return -1;
    }
    // The nice value and the scheduling policy in a task's stat line.
    static QList<QByteArray> priorityOf(const QString& statFile) {
        const QByteArray stat = bytesOf(statFile);
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        return fields.size() > 38 ? QList<QByteArray>{fields[16], fields[38]} : QList<QByteArray>{};
    }
    // The board's thread that asks the helper.
    static QString englishThreadOf(qint64 board) {
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(board));
        for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (bytesOf(tasks.filePath(task + QStringLiteral("/comm"))).trimmed() == "english")
                return tasks.filePath(task + QStringLiteral("/stat"));
        }
        return QString();
    }
    static QByteArray mapsOf(qint64 pid) {
        return bytesOf(QStringLiteral("/proc/%1/maps").arg(pid));
    }
    // Gone, or a zombie nobody reaps (a container's first process may not).
    static bool ended(qint64 pid) {
        const QByteArray stat = bytesOf(QStringLiteral("/proc/%1/stat").arg(pid));
        const qsizetype name = stat.lastIndexOf(')');
        return stat.isEmpty() || (name > 0 && stat.mid(name + 2, 1) == "Z");
    }

    void startWithRoute() {
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), folder.filePath(QStringLiteral("cache")));
        start(first, env);
        ASSERT_TRUE(waitUntilUp(first)) << first.readAllStandardError().toStdString();
        EXPECT_EQ(helperOf(first.processId()), -1) << "started before any English was needed";
        ASSERT_EQ(callBoard(bus.connection(), QStringLiteral("SetRouteWithoutLampTest"),
                            {QStringLiteral("12"), QStringLiteral("1")})
                      .type(),
                  QDBusMessage::ReplyMessage);
        // The route's English is worked out and spoken ahead in the helper.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                helper = helperOf(first.processId());
                return helper > 0 && mapsOf(helper).contains("libflite");
            },
            30000))
            << first.readAllStandardError().toStdString();
    }

    qint64 helper = -1;
};

TEST_F(EnglishHelper, TheBoardSpeaksEnglishWithoutHoldingTheVoice) {
    startWithRoute();
    ASSERT_GT(helper, 0);
    EXPECT_TRUE(mapsOf(helper).contains("libmecab")) << "the stop names' reader";
    const QList<QByteArray> threadPriority = priorityOf(englishThreadOf(first.processId()));
    ASSERT_EQ(threadPriority.size(), 2);
    EXPECT_EQ(priorityOf(QStringLiteral("/proc/%1/stat").arg(helper)), threadPriority)
        << "as low as the thread it works for";
    // The route's English speech, made ahead, came out of the helper.
    const auto written = [this] {
        const QByteArray io = bytesOf(QStringLiteral("/proc/%1/io").arg(helper));
        const qsizetype at = io.indexOf("wchar: ");
        return at < 0 ? 0 : io.mid(at + 7, io.indexOf('\n', at) - at - 7).toLongLong();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return written() > 200000; }, 30000)) << written();
    // Stop 3's announcement and its English after it, until a second of quiet.
    ASSERT_EQ(callBoard(bus.connection(), QStringLiteral("GoTo"), {3}).type(),
              QDBusMessage::ReplyMessage);
    qint64 loud = 0;
    qint64 heardAt = 0;
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QByteArray bytes = bytesOf(audioFile());
            qint64 count = 0;
            for (qsizetype at = 0; at + 1 < bytes.size(); at += 2)
                count +=
                    std::abs(int(qint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8))) > 300;
            if (count != loud) {
                loud = count;
                heardAt = clock.elapsed();
            }
            return loud > 0 && clock.elapsed() - heardAt > 1500;
        },
        30000))
        << "nothing heard";
    const QByteArray maps = mapsOf(first.processId());
    ASSERT_FALSE(maps.isEmpty());
    EXPECT_FALSE(maps.contains("libflite")) << "the English voice in the board";
    EXPECT_EQ(helperOf(first.processId()), helper) << "one helper for the session";
    callBoard(bus.connection(), QStringLiteral("Quit"));
    ASSERT_TRUE(first.waitForFinished(20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended(helper); }, 10000)) << "left behind";
}

TEST_F(EnglishHelper, TheHelperEndsWithAKilledBoard) {
    startWithRoute();
    ASSERT_GT(helper, 0);
    ASSERT_EQ(::kill(pid_t(first.processId()), SIGKILL), 0);
    ASSERT_TRUE(first.waitForFinished(20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended(helper); }, 10000)) << "an orphan helper";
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
