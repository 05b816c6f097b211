/*
 * Converts between channel indices and their one-based alias suffixes, and picks a sound's type
 * from the end of its file name.
 */
#include "sound/core/SoundChannel.h"

namespace SoundChannel {

QString suffix(Channel channel) {
    return QStringLiteral("S%1").arg(int(channel) + 1);
}

SoundType typeOf(const QString& file) {
    const QString type = file.right(3).toUpper().trimmed();
    if (type == QLatin1String("WAV"))
        return SoundType::Wave;
    if (type == QLatin1String("MID"))
        return SoundType::Sequencer;
    return SoundType::None;
}

int channelOf(const QString& name) {
    for (int channel = 0; channel < 4; ++channel) {
        // The match is exact and case-sensitive: "S3" gives 2, "s3" and "S5" give -1.
        if (name == suffix(Channel(channel)))
            return channel;
    }
    return -1;
}

} // namespace SoundChannel
