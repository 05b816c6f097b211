#include "sound/core/BroadcastFile.h"

#include "platform/core/CappedRead.h"
#include "platform/core/Cp932.h"
#include "platform/core/FolderFile.h"
#include "platform/core/OutsideFile.h"

#include <QDebug>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace BroadcastFile {

namespace {

const QString fileSuffix = QStringLiteral("tp.csv");

// Lines end in CR LF; a bare LF (a file saved on this system) ends one too.
// A last line without an ending still counts.
QList<QByteArray> splitLines(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

// The next field from `position`: a quoted text up to its closing quote
// (what follows it up to the comma is dropped), otherwise up to the comma,
// trimmed. False when the line has no field left.
bool nextField(const QString& line, qsizetype& position, QString& field) {
    if (position > line.size())
        return false;
    while (position < line.size() && (line[position] == u' ' || line[position] == u'\t'))
        ++position;
    qsizetype comma = 0;
    if (position < line.size() && line[position] == u'"') {
        const qsizetype close = line.indexOf(u'"', position + 1);
        const qsizetype end = close < 0 ? line.size() : close;
        field = line.mid(position + 1, end - position - 1);
        comma = line.indexOf(u',', end);
    } else {
        comma = line.indexOf(u',', position);
        field = line.mid(position, comma < 0 ? -1 : comma - position).trimmed();
    }
    position = comma < 0 ? line.size() + 1 : comma + 1;
    return true;
}

// A flag: a field that holds no whole number (empty, words) reads as 0,
// the way a numeric read of such a field gives nothing; a number outside
// the 16-bit range is an error.
bool parseFlag(QString field, qint16& value) {
    if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"'))
        field = field.mid(1, field.size() - 2).trimmed();
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    if (!integer.match(field).hasMatch()) {
        value = 0;
        return true;
    }
    bool fits = false;
    const qlonglong number = field.toLongLong(&fits); // false beyond 64 bits
    if (!fits || number < std::numeric_limits<qint16>::min() ||
        number > std::numeric_limits<qint16>::max())
        return false;
    value = qint16(number);
    return true;
}

} // namespace

QString find(const QString& folder, const QString& routeBase) {
    return FolderFile::find(folder, routeBase + fileSuffix);
}

QString recording(const QString& folder, const QString& routeBase, int index) {
    if (index < 1)
        return {};
    const QString name = QStringLiteral("%1.wav").arg(index, 3, 10, QLatin1Char('0'));
    return FolderFile::find(folder, routeBase + QStringLiteral("tp/") + name);
}

Result read(const QString& path) {
    QByteArray bytes;
    Result refused;
    const OutsideFile::Outcome outcome = OutsideFile::read(path, maxFileBytes, bytes);
    if (!outcome.ok() && outcome.failure != OutsideFile::Failure::TooLarge) {
        refused.failure = Failure::Missing;
        return refused;
    }
    if (!outcome.ok()) {
        qWarning().noquote() << CappedRead::tooLargeMessage(path, maxFileBytes);
        refused.failure = Failure::TooLarge;
        return refused;
    }
    return parse(bytes);
}

Result parse(const QByteArray& bytes) {
    Result result;
    const QList<QByteArray> lines = splitLines(bytes);
    if (lines.isEmpty()) {
        result.failure = Failure::NoLines;
        return result;
    }
    result.lineCount = int(lines.size());
    result.items.resize(lines.size());
    for (int index = 0; index < result.lineCount; ++index) {
        Failure failure = Failure::None;
        const BroadcastItem item = parseLine(Cp932::decode(lines[index]), &failure);
        if (failure != Failure::None) {
            result.failure = failure;
            result.failedLine = index + 1;
            return result;
        }
        result.items[index] = item;
    }
    return result;
}

BroadcastItem parseLine(const QString& line, Failure* failure) {
    BroadcastItem item;
    QString advance;
    QString sound;
    qsizetype position = 0;
    if (!nextField(line, position, item.AnnounceText) || !nextField(line, position, advance) ||
        !nextField(line, position, sound)) {
        *failure = Failure::TruncatedItem;
        return {};
    }
    if (!parseFlag(advance, item.AdvanceFlag) || !parseFlag(sound, item.SoundFlag)) {
        *failure = Failure::NumberOutOfRange;
        return {};
    }
    // The English text is optional: a line of three fields has none.
    QString english;
    if (nextField(line, position, english))
        item.EnglishText = english;
    *failure = Failure::None;
    return item;
}

namespace {

// One text field as the reader takes it back: in double quotes when it
// holds a comma or starts or ends with a space.
std::optional<QByteArray> encodeText(const QString& text, QString* error) {
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (text.contains(u'\n') || text.contains(u'\r'))
        return fail(QStringLiteral("放送文に改行は入れられません。"));
    const bool quoted = text.contains(u',') || text.startsWith(u'"') ||
                        (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
    if (quoted && text.contains(u'"'))
        return fail(QStringLiteral("カンマや前後の空白がある放送文に「\"」は入れられません。"));
    QString why;
    const std::optional<QByteArray> bytes = Cp932::encode(text, &why);
    if (!bytes)
        return fail(why);
    return quoted ? '"' + *bytes + '"' : *bytes;
}

} // namespace

std::optional<QByteArray> encodeLine(const BroadcastItem& item, QString* error, bool withEnglish) {
    const std::optional<QByteArray> text = encodeText(item.AnnounceText, error);
    if (!text)
        return std::nullopt;
    QByteArray line = *text + ',' + QByteArray::number(item.AdvanceFlag) + ',' +
                      QByteArray::number(item.SoundFlag);
    if (!withEnglish)
        return line;
    QString why;
    const std::optional<QByteArray> english = encodeText(item.EnglishText, &why);
    if (!english) {
        if (error)
            *error = QStringLiteral("英語の放送文: ") + why;
        return std::nullopt;
    }
    return line + ',' + *english;
}

std::optional<QByteArray> encode(const QVector<BroadcastItem>& items, QString* error) {
    QByteArray out;
    const bool withEnglish = std::any_of(items.begin(), items.end(), [](const BroadcastItem& item) {
        return !item.EnglishText.isEmpty();
    });
    for (qsizetype index = 0; index < items.size(); ++index) {
        QString why;
        const std::optional<QByteArray> line = encodeLine(items[index], &why, withEnglish);
        if (!line) {
            if (error)
                *error = QStringLiteral("放送 %1 行目: %2").arg(index + 1).arg(why);
            return std::nullopt;
        }
        out += *line + "\r\n";
    }
    return out;
}

} // namespace BroadcastFile
