// A small program around the real start-up, for tests that run it with a
// sound, speech or barcode library made unloadable (see LoadFaultShim.cpp):
// it must link none of those libraries itself, as the program does not.
//
//   library_probe SAMPLES_DIR SOUND_DECODER
//       starts the board and its control panel as the program does, then
//       prints what a user would notice, one "name=value" a line:
//         caption=   the voice-broadcast block's caption
//         sound=     "plays" or "silent": a sample sound on channel S1
//         barcode=   black pixels inside the barcode of the sample ticket
//         ticket=    black pixels of the whole sample ticket
#include "app/ui/AppSession.h"
#include "app/ui/AppWindows.h"
#include "panel/ui/ControlPanel.h"
#include "sound/core/EnglishVoice.h"
#include "sound/ui/BroadcastControls.h"
#include "sound/ui/HeldWait.h"
#include "sound/ui/SoundChannels.h"
#include "sound/ui/SoundDecoder.h"
#include "sound/ui/SoundMixer.h"
#include "ticket/ui/TicketPluginHost.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const QString speechAvailable = QStringLiteral("音合使用可");

int blackPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return count;
}

QString tapeCaption(ControlPanel& panel) {
    const BroadcastControls* block = panel.findChild<BroadcastControls*>();
    if (!block)
        return QStringLiteral("(no block)");
    // The voice may still be starting in the background.
    HeldWait::until([block] { return block->caption() == speechAvailable; }, 2000);
    return block->caption();
}

const char* soundOutcome(const QString& samples) {
    SoundChannels::play(samples + QStringLiteral("/sounds/route.wav"), QStringLiteral("S1"), 0, 0);
    const bool plays = SoundMixer::instance().waitForStart(0);
    SoundChannels::stopAll();
    return plays ? "plays" : "silent";
}

// The sample ticket with a barcode; its barcode box is (8, 94) 204 × 22.
void printTicket(const QString& samples) {
    QImage ticket(220, 120, QImage::Format_RGB32);
    ticket.fill(Qt::white);
    TicketPluginHost::drawTicket(samples + QStringLiteral("/plugins/barcode.4SP"), &ticket,
                                 QStringLiteral("市役所前"), QStringLiteral("05-03-2024"),
                                 QStringLiteral("08:15:00"), 12, 5, 4, 1);
    std::printf("barcode=%d\n", blackPixels(ticket.copy(8, 94, 204, 22)));
    std::printf("ticket=%d\n", blackPixels(ticket));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString samples = QString::fromLocal8Bit(argv[1]);
    SoundDecoder::setProgram(QString::fromLocal8Bit(argv[2]));
    QTemporaryDir home;
    AppSession session(home.filePath(QStringLiteral("fareboard.in4")));
    session.start();
    std::printf("caption=%s\n", tapeCaption(session.windows().panel()).toUtf8().constData());
    std::printf("sound=%s\n", soundOutcome(samples));
    printTicket(samples);
    std::printf("english=%s\n", EnglishVoice().engineName().toUtf8().constData());
    std::fflush(stdout);
    return 0;
}
