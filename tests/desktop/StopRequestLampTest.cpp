// The stop-request lamp of the real program under Openbox, from each of its
// three sources: the panel's button clicked, Space typed on the board, and
// fareboard-remote on the session bus. The lamp is read back from the
// screen's pixels, and the chime and the voice from what SDL's disk driver
// wrote.
#include "board/ui/StopRequestLamp.h"
#include "ProgramRuns.h"
#include "board/ui/BoardLayout.h"
#include "settings/core/OptionDefaults.h"
#include "settings/core/SettingsImage.h"
#include "settings/core/SettingsLayout.h"
#include "sound/core/WavData.h"
#include "support/DesktopInput.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int chimeLevel = 6000; // every sample of the test's chime, exactly
constexpr int chimeMs = 400;
constexpr int rate = 44100; // the device's own: no resampling

QByteArray chimeWav() {
    std::vector<qint16> samples;
    for (int i = 0; i < rate * chimeMs / 1000; ++i)
        samples.push_back(qint16((i / 25) % 2 ? chimeLevel : -chimeLevel));
    return WavData::fromPcm16(samples, rate);
}

// Where sound is in the disk driver's output (16-bit stereo): the runs of
// the chime's exact level, and the first loud sample of anything else.
struct HeardSounds {
    struct Run {
        size_t from = 0;
        size_t to = 0;
    };
    std::vector<Run> chimes;
    std::vector<size_t> otherStarts; // the first loud other sample after each chime

    static HeardSounds read(const QString& file) {
        QFile raw(file);
        HeardSounds heard;
        if (!raw.open(QIODevice::ReadOnly))
            return heard;
        const QByteArray bytes = raw.readAll();
        std::vector<qint16> samples(size_t(bytes.size()) / 2);
        memcpy(samples.data(), bytes.constData(), samples.size() * 2);
        const size_t longRun = size_t(rate) * 2 / 10; // 100 ms of stereo samples
        size_t runStart = 0;
        for (size_t i = 0; i <= samples.size(); ++i) {
            const bool chime = i < samples.size() && std::abs(samples[i]) == chimeLevel;
            if (chime)
                continue;
            if (i - runStart >= longRun)
                heard.chimes.push_back({runStart, i});
            runStart = i + 1;
        }
        for (const Run& run : heard.chimes) {
            size_t at = run.from;
            while (at < samples.size() &&
                   (std::abs(samples[at]) < 2000 || std::abs(samples[at]) == chimeLevel))
                ++at;
            heard.otherStarts.push_back(at);
        }
        return heard;
    }
};

class ProgramOnTheBus : public ::testing::Test {
protected:
    void SetUp() override {
        if (!DesktopInput::onX11())
            GTEST_SKIP() << "needs the X11 platform: run under scripts/with-openbox";
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "needs a session bus: run under dbus-run-session";
        ASSERT_TRUE(QFile::copy(QStringLiteral(FAREBOARD_SAMPLES_DIR "/12.hy3"),
                                dir.filePath(QStringLiteral("12.hy3"))));
        records.options = OptionDefaults::design();
        // The panel clear of the board, which lies at the top left.
        records.panel.left = Units::pixelsToTwips(700);
        records.panel.top = Units::pixelsToTwips(500);
        records.options.folders.fareData = dir.path();
        records.options.folders.broadcastData = dir.path();
        records.options.stopRequest.chime = true;
        records.options.stopRequest.chimeFile = dir.write("chime.wav", chimeWav());
        records.options.stopRequest.announce = true;
    }

    void TearDown() override {
        if (board.state() != QProcess::NotRunning) {
            board.kill();
            board.waitForFinished();
        }
    }

    void start() {
        dir.write("fareboard.in4", SettingsLayout::write(records));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("disk"));
        env.insert(QStringLiteral("SDL_DISKAUDIOFILE"), audioFile());
        board.setProcessEnvironment(env);
        board.setWorkingDirectory(dir.path());
        board.setProcessChannelMode(QProcess::MergedChannels);
        board.start(QStringLiteral(FAREBOARD_PATH),
                    {QStringLiteral("--settings"), dir.filePath(QStringLiteral("fareboard.in4"))});
        panelWindow = ProgramRuns::shownWindow(QStringLiteral("集中操作盤"));
        boardWindow = ProgramRuns::shownWindow(QStringLiteral("ミルボアシステム - 型番:fareboard"));
        ASSERT_FALSE(panelWindow.isEmpty()) << board.readAll().toStdString();
        ASSERT_FALSE(boardWindow.isEmpty());
        ProgramRuns::waitUntilStill(panelWindow);
        // The board is on the bus once its first frame is up.
        ASSERT_TRUE(DesktopInput::waitFor([this] { return remote({"status"}) == 0; }, 20000));
    }

    QString audioFile() const { return dir.filePath(QStringLiteral("audio.raw")); }

    int remote(const QStringList& arguments) {
        QProcess tool;
        tool.start(QStringLiteral(FAREBOARD_REMOTE_PATH), arguments);
        tool.waitForFinished(30000);
        lastOutput = QString::fromUtf8(tool.readAllStandardOutput());
        return tool.exitCode();
    }

    bool lampProperty() {
        remote({"status", "--json"});
        return lastOutput.contains(QLatin1String("\"StopRequested\":true"));
    }

    // The share of the plate's pixels on the screen in the lamp's lit colour.
    double litShare() {
        const QImage shown = boardPixels();
        const QRect plate = BoardLayout::stopRequestRect();
        int lit = 0;
        for (int y = plate.top(); y <= plate.bottom(); ++y) {
            for (int x = plate.left(); x <= plate.right(); ++x) {
                if (QColor(shown.pixel(x, y)) == StopRequestLamp::litColor())
                    ++lit;
            }
        }
        return double(lit) / (plate.width() * plate.height());
    }

    // Lit from one source: on the bus and on the screen; out at the next stop.
    void expectLitThenOutAtTheNextStop(const char* source) {
        SCOPED_TRACE(source);
        EXPECT_TRUE(DesktopInput::waitFor([this] { return lampProperty(); }, 10000));
        EXPECT_TRUE(DesktopInput::waitFor([this] { return litShare() > 0.5; }, 5000)) << litShare();
        DesktopInput::saveScreenshot(QStringLiteral("desktop-stop-request-%1").arg(source));
        // Past the chime and the voice before the bus moves on (Open JTalk's
        // first announcement after a route setting may still be in the
        // making: its dictionary loads for the first time).
        DesktopInput::settle(4000);
        EXPECT_EQ(remote({"forward"}), 0) << lastOutput.toStdString();
        EXPECT_FALSE(lampProperty());
        EXPECT_TRUE(DesktopInput::waitFor([this] { return litShare() == 0.0; }, 5000))
            << litShare();
    }

    void quit() {
        DesktopInput::xdotool(
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), panelWindow});
        DesktopInput::keys(QStringLiteral("alt+F4"));
        const QString box = ProgramRuns::shownWindow(QStringLiteral("ミルボアの終了確認"));
        ASSERT_FALSE(box.isEmpty()) << "no exit question";
        DesktopInput::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), box});
        DesktopInput::keys(QStringLiteral("alt+y"));
        ASSERT_TRUE(
            DesktopInput::waitFor([this] { return board.state() == QProcess::NotRunning; }, 10000));
    }

    // The board's client area as the screen shows it.
    QImage boardPixels() { return DesktopInput::screen().copy(ProgramRuns::clientOf(boardWindow)); }

    TempDir dir;
    SettingsImage records;
    QProcess board;
    QString panelWindow;
    QString boardWindow;
    QString lastOutput;
};

TEST_F(ProgramOnTheBus, LightsFromEachSourceAndGoesOutAtTheNextStop) {
    start();
    ASSERT_EQ(remote({"route", "12"}), 0) << lastOutput.toStdString();
    EXPECT_FALSE(lampProperty());
    EXPECT_EQ(litShare(), 0.0) << "no lamp before a press";

    // The remote, pressed twice: the second press does nothing.
    EXPECT_EQ(remote({"stop-request"}), 0);
    EXPECT_EQ(remote({"stop-request"}), 0);
    expectLitThenOutAtTheNextStop("remote");

    // The panel's 降車 button, beside 表示消去.
    const QRect button = Units::twipsRect(2985, 75, 420, 375);
    ProgramRuns::clickAt(panelWindow, button.center());
    expectLitThenOutAtTheNextStop("panel");

    // Space on the board.
    DesktopInput::xdotool(
        {QStringLiteral("windowactivate"), QStringLiteral("--sync"), boardWindow});
    DesktopInput::keys(QStringLiteral("space"));
    expectLitThenOutAtTheNextStop("board-key");
    quit();

    // One chime a lit lamp, each whole, and the voice only after it ended.
    const HeardSounds heard = HeardSounds::read(audioFile());
    ASSERT_EQ(heard.chimes.size(), 3u);
    const size_t wholeChime = size_t(rate) * chimeMs / 1000 * 2;
    for (size_t i = 0; i < heard.chimes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(heard.chimes[i].to - heard.chimes[i].from, wholeChime);
        EXPECT_GE(heard.otherStarts[i], heard.chimes[i].to) << "the voice waits for the chime";
        const size_t next = i + 1 < heard.chimes.size() ? heard.chimes[i + 1].from : SIZE_MAX;
        EXPECT_LT(heard.otherStarts[i], next) << "the voice came after this chime";
    }
}

// The colours of a region of `image`, each once.
QSet<QRgb> coloursIn(const QImage& image, const QRect& region) {
    QSet<QRgb> colours;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x)
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
    }
    return colours;
}

// The chroma key from the settings file, then from the remote, read back
// from the window's pixels: the corners outside the rounded frame, and the
// full screen's surround, in the key; the unlit segments hidden, then dimmed.
TEST_F(ProgramOnTheBus, TheChromaKeyFillsTheOutsideOfTheBoard) {
    records.options.chromaKey = {true, 0xFF00FF, 2}; // magenta, unlit segments hidden
    start();
    const QRgb magenta = 0xFF00FF;
    const QRgb blue = 0x0000FF;
    const QRect corners[] = {{0, 0, 3, 3}, {618, 0, 3, 3}, {0, 327, 3, 3}, {618, 327, 3, 3}};
    const QRect cell = BoardLayout::cellRect(15);
    const QRgb cellGround = 0x808080; // the cells' design back colour
    const auto keyed = [&](QRgb key) {
        const QImage shown = boardPixels();
        for (const QRect& corner : corners) {
            if (coloursIn(shown, corner) != QSet<QRgb>{key})
                return false;
        }
        return !coloursIn(shown, QRect(300, 300, 10, 10)).contains(key);
    };
    EXPECT_TRUE(DesktopInput::waitFor([&] { return keyed(magenta); }, 5000));
    DesktopInput::saveScreenshot(QStringLiteral("desktop-chroma-key"));
    EXPECT_EQ(coloursIn(boardPixels(), cell.adjusted(2, 2, -2, -2)), QSet<QRgb>{cellGround})
        << "no ghost of the unlit segments";

    ASSERT_EQ(remote({"chroma-key", "on", "#0000FF", "dimmed"}), 0) << lastOutput.toStdString();
    EXPECT_TRUE(DesktopInput::waitFor([&] { return keyed(blue); }, 5000));
    EXPECT_GT(coloursIn(boardPixels(), cell.adjusted(2, 2, -2, -2)).size(), 1)
        << "the dimmed ghost shows";

    // Full screen: everything around the board is the key.
    DesktopInput::xdotool(
        {QStringLiteral("windowactivate"), QStringLiteral("--sync"), boardWindow});
    DesktopInput::keys(QStringLiteral("F11"));
    const auto surroundKeyed = [&] {
        const QImage screen = DesktopInput::screen();
        return coloursIn(screen, QRect(screen.width() - 4, screen.height() - 4, 4, 4)) ==
                   QSet<QRgb>{blue} &&
               coloursIn(screen, QRect(0, screen.height() / 2, 2, 2)) == QSet<QRgb>{blue};
    };
    EXPECT_TRUE(DesktopInput::waitFor(surroundKeyed, 5000));
    DesktopInput::saveScreenshot(QStringLiteral("desktop-chroma-key-full-screen"));
    DesktopInput::keys(QStringLiteral("F11"));

    ASSERT_EQ(remote({"chroma-key", "off"}), 0);
    EXPECT_TRUE(DesktopInput::waitFor(
        [&] { return !coloursIn(boardPixels(), corners[0]).contains(blue); }, 5000));
    quit();
}

} // namespace
