#include "sound/ui/SoundChannels.h"

#include "platform/core/OutsideFile.h"
#include "sound/ui/HeldWait.h"
#include "sound/ui/SoundMixer.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace mdlSndAPI {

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

QString soundAlias(const QString& suffix) {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + suffix;
}

SoundType soundTypeOf(const QString& file) {
    const QString type = file.right(3).toUpper().trimmed();
    if (type == QLatin1String("WAV"))
        return SoundType::Wave;
    if (type == QLatin1String("MID"))
        return SoundType::Sequencer;
    return SoundType::None;
}

QString suffix(Channel channel) {
    return QStringLiteral("S%1").arg(int(channel) + 1);
}

int channelOfSuffix(const QString& name) {
    for (int channel = 0; channel < 4; ++channel) {
        if (name == suffix(Channel(channel)))
            return channel;
    }
    return -1;
}

void PlaySoundFile(const QString& file, const QString& suffix, int synchronous, int pauseMs) {
    if (!isPlainFile(file))
        return;
    SoundPlayer& player = SoundPlayer::instance();
    const int channel = channelOfSuffix(suffix);
    player.stop(channel);
    if (soundTypeOf(file) == SoundType::None)
        return;
    const SoundPlayer::Start started = player.play(channel, file);
    if (synchronous == 0)
        return;
    // A sound known to be unplayable is not waited for at all; a new one
    // at most for its decoding budget.
    if (started != SoundPlayer::Start::Silent && player.waitForStart(channel))
        player.waitForEnd(channel);
    // A negative pause would be an endless sleep on the original platform;
    // here it is simply no pause.
    HeldWait::pause(pauseMs);
}

void CloseAllSounds() {
    SoundPlayer::instance().stopAll();
}

} // namespace mdlSndAPI
