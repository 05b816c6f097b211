/*
 * Reads a device into memory up to a cap and words the message for a file that exceeds it. Reading
 * and wording are separate: readUpTo only reports the excess, and the caller decides what to say.
 */
#include "platform/core/CappedRead.h"

#include <algorithm>

namespace CappedRead {

bool readUpTo(QIODevice& device, qint64 cap, QByteArray& out, bool* beyondCap) {
    // One byte past the cap is enough to prove an excess: with a cap of 100, reading 101 bytes
    // sets over, and the buffer is cut back to 100.
    const qint64 wanted = std::max<qint64>(cap, 0) + 1;
    // The reported size is only a first guess at the buffer: one more byte
    // lets the read that meets the end come back with nothing.
    const qint64 hint = device.isSequential() ? 4096 : device.size() - device.pos() + 1;
    out.resize(qsizetype(std::clamp<qint64>(hint, 1, wanted)));
    qint64 done = 0;
    while (done < wanted) {
        if (done == out.size())
            out.resize(qsizetype(std::min<qint64>(wanted, qint64(out.size()) * 2)));
        const qint64 got = device.read(out.data() + done, qint64(out.size()) - done);
        if (got < 0) {
            out.clear();
            return false;
        }
        if (got == 0)
            break;
        done += got;
    }
    const bool over = done > cap;
    out.resize(qsizetype(over ? cap : done));
    if (beyondCap)
        *beyondCap = over;
    return true;
}

QString capText(qint64 cap) {
    constexpr qint64 mebibyte = 1024 * 1024;
    if (cap >= mebibyte && cap % mebibyte == 0)
        return QStringLiteral("%1 MB").arg(cap / mebibyte);
    QString digits = QString::number(cap);
    // Works from the right, so earlier commas do not shift later positions: 1234567 gets one at 4,
    // then one at 1, giving 1,234,567.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits + QStringLiteral(" バイト");
}

QString tooLargeMessage(const QString& path, qint64 cap) {
    return QStringLiteral("ファイル「%1」は大きすぎるため読み込めません（%2 まで）。")
        .arg(path, capText(cap));
}

} // namespace CappedRead
