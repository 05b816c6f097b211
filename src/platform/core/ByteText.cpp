/*
 * Measures and cuts text by encoding it to CP932, working on the bytes and decoding what remains.
 */
#include "platform/core/ByteText.h"

#include "platform/core/Cp932.h"

#include <algorithm>

int32_t ByteText::byteLength(const QString& text) {
    return static_cast<int32_t>(Cp932::encodeLossy(text).size());
}

QString ByteText::byteMid(const QString& text, int32_t start, int32_t count) {
    const QByteArray bytes = Cp932::encodeLossy(text);
    const qsizetype first = std::max<qsizetype>(start, 1) - 1;
    if (count <= 0 || first >= bytes.size())
        return QString();
    const qsizetype end = std::min<qsizetype>(bytes.size(), first + count);

    QByteArray cut;
    qsizetype i = 0;
    // For "駅A" with start 2 and count 2, first is 1 and end is 3: 駅 begins at 0, before the cut,
    // and is dropped; A at 2 is kept.
    while (i < end) {
        const bool wide =
            Cp932::isLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size();
        const qsizetype width = wide ? 2 : 1;
        if (i >= first && i + width <= end)
            cut.append(bytes.constData() + i, width);
        i += width;
    }
    return Cp932::decode(cut);
}
