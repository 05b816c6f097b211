#include "sound/core/KanjiReadings.h"

#include "platform/core/OutsideFile.h"
#include "sound/core/SpeechText.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QStringList>

namespace KanjiReadings {

namespace {

// The file is about 1.2 MB; anything far larger is not the table.
constexpr qint64 maxFileBytes = 16 * 1024 * 1024;

bool isKatakanaWord(const QString& word) {
    for (QChar c : word) {
        if (c < u'\u30A1' || c > u'\u30FC')
            return false;
    }
    return !word.isEmpty();
}

bool isHiraganaReading(const QString& word) {
    for (QChar c : word) {
        const bool kana = c >= u'\u3041' && c <= u'\u3096';
        if (!kana && c != u'.' && c != u'-')
            return false;
    }
    return !word.isEmpty();
}

// A kun reading like "たか.い" (the kana after the dot belong to the
// inflection) or "-だか" (a suffix form); empty for a suffix form.
QString kunStem(const QString& word) {
    if (word.startsWith(u'-') || word.endsWith(u'-'))
        return {};
    return word.section(u'.', 0, 0);
}

// One line: the kanji, its codes, the on readings in katakana, the kun
// readings in hiragana, then after "T1" name readings and the meanings.
QString readingOfLine(const QStringList& fields) {
    QString on;
    for (qsizetype i = 1; i < fields.size(); ++i) {
        const QString& field = fields[i];
        if (field.startsWith(u'T') || field.startsWith(u'{'))
            break;
        if (isHiraganaReading(field)) {
            const QString stem = kunStem(field);
            if (!stem.isEmpty())
                return SpeechText::toKatakana(stem);
        } else if (on.isEmpty() && isKatakanaWord(field)) {
            on = field;
        }
    }
    return on;
}

QHash<char32_t, QString> readTable(const QString& path) {
    QHash<char32_t, QString> table;
    QByteArray bytes;
    if (!OutsideFile::read(path, maxFileBytes, bytes).ok())
        return table;
    QStringDecoder decoder("EUC-JP");
    if (!decoder.isValid())
        return table;
    const QString text = decoder(bytes);
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.toString().split(u' ', Qt::SkipEmptyParts);
        const QList<uint> kanji = fields.value(0).toUcs4();
        if (kanji.size() != 1)
            continue;
        const QString reading = readingOfLine(fields);
        if (!reading.isEmpty())
            table.insert(kanji.front(), reading);
    }
    return table;
}

const QHash<char32_t, QString>& table() {
    static const QHash<char32_t, QString> readings = readTable(QString::fromLatin1(defaultFile));
    return readings;
}

} // namespace

QString reading(char32_t kanji) {
    return table().value(kanji);
}

bool available() {
    return !table().isEmpty();
}

} // namespace KanjiReadings
