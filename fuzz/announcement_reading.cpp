// Fuzzes the announcement reading: an operator's readings.csv and a text
// to read, split at the first NUL byte. MeCab ends the process on some
// inputs it cannot hold; the reading must never lead it there, and no
// kanji may reach the voice.

#include "sound/core/KanaReader.h"
#include "sound/core/ReadingDictionary.h"
#include "sound/core/SpeechText.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static KanaReader reader;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\0');
    const QByteArray dictionary = split < 0 ? QByteArray() : bytes.left(split);
    const QByteArray text = split < 0 ? bytes : bytes.mid(split + 1);
    QStringList problems;
    reader.setOperatorDictionary(ReadingDictionary::parse(
        QString::fromUtf8(dictionary), QStringLiteral("readings.csv"), &problems));
    QStringList unread;
    const QString kana = reader.reading(QString::fromUtf8(text), &unread);
    for (char32_t c : kana.toUcs4()) {
        if (SpeechText::isKanji(c))
            __builtin_trap();
    }
    return 0;
}
