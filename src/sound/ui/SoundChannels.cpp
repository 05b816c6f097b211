#include "sound/ui/SoundChannels.h"

#include "platform/core/OutsideFile.h"
#include "sound/ui/HeldWait.h"
#include "sound/ui/SoundMixer.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace SoundChannels {

namespace {

// A plain, visible file; directories, hidden entries and anything that
// is not a regular file count as missing.
bool isPlainFile(const QString& file) {
    if (!OutsideFile::canName(file))
        return false;
    const QFileInfo info(file);
    return info.isFile() && !info.isHidden();
}

} // namespace

QString alias(const QString& suffix) {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + suffix;
}

void play(const QString& file, const QString& suffix, int synchronous, int pauseMs) {
    if (!isPlainFile(file))
        return;
    SoundMixer& player = SoundMixer::instance();
    const int channel = SoundChannel::channelOf(suffix);
    player.stop(channel);
    if (SoundChannel::typeOf(file) == SoundChannel::SoundType::None)
        return;
    const SoundMixer::Start started = player.play(channel, file);
    if (synchronous == 0)
        return;
    // A sound known to be unplayable is not waited for at all; a new one
    // at most for its decoding budget.
    if (started != SoundMixer::Start::Silent && player.waitForStart(channel))
        player.waitForEnd(channel);
    // A negative pause would be an endless sleep on the original platform;
    // here it is simply no pause.
    HeldWait::pause(pauseMs);
}

void stopAll() {
    SoundMixer::instance().stopAll();
}

bool isPlaying(const QString& suffix) {
    return SoundMixer::instance().isBusy(SoundChannel::channelOf(suffix));
}

} // namespace SoundChannels
