/*
 * Turns lists of written forms and kana readings into a dictionary that finds the longest entry at
 * a position in a text. Bytes from a file, a string or the shipped list are split into lines,
 * checked and added one by one; a faulty line is skipped, and reported to a caller that passes a
 * list for problems. Two structures are kept in step: a hash from normalized form to katakana, and
 * an index of the forms by first character, longest first. A form added again takes the later
 * reading, which is how the folder's file overrides the user's.
 */
#include "sound/core/ReadingDictionary.h"

#include "platform/core/FolderFile.h"
#include "platform/core/OutsideFile.h"
#include "sound/core/JapaneseNumber.h"
#include "sound/core/SpeechText.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <algorithm>

// The text of the shipped list, generated from bus-readings.csv.
extern const char shippedReadingsCsv[];

namespace {

QString problem(const QString& fileName, int line, const QString& reason) {
    return QStringLiteral("読み辞書 %1 の %2 行目: %3").arg(fileName).arg(line).arg(reason);
}

// The line without its comment: from a `#` outside double quotes on.
QString withoutComment(const QString& line) {
    // A doubled quote flips the state twice and so leaves it unchanged. In "a#b",かな # note the
    // first # is kept and the line is cut at the second.
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'"')
            quoted = !quoted;
        else if (line[i] == u'#' && !quoted)
            return line.left(i);
    }
    return line;
}

// Comma-separated fields, trimmed; a field may be in double quotes (a
// doubled quote inside stands for one). Empty fields at the end, which
// spreadsheets add, are dropped.
QStringList fieldsOf(const QString& line) {
    QStringList fields(QString{});
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // Tested before the single quote below, which would otherwise close the field: "a""b"
        // gives a"b.
        if (c == u'"' && quoted && i + 1 < line.size() && line[i + 1] == u'"') {
            fields.last() += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            fields.append(QString{});
        } else {
            fields.last() += c;
        }
    }
    for (QString& field : fields)
        field = field.trimmed();
    // One field is left even for an empty line. The line 十三,じゅうそう,, ends as two fields, the number
    // lineFault() asks for.
    while (fields.size() > 1 && fields.last().isEmpty())
        fields.removeLast();
    return fields;
}

// Why a line is not an entry; empty when it is one.
QString lineFault(const QStringList& fields) {
    if (fields.size() < 2)
        return QStringLiteral("「表記,読み」の形ではありません（読みがありません）");
    if (fields.size() > 2)
        return QStringLiteral("項目が多すぎます（「表記,読み」の二つだけにしてください）");
    return ReadingDictionary::entryProblem({fields[0], fields[1]});
}

// A field that starts with U+FEFF is quoted too: at the start of a line the
// reader takes that character for a byte-order mark and drops it.
QString quotedField(const QString& field) {
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'#') &&
        !field.startsWith(QChar(0xFEFF)))
        return field;
    QString out = field;
    out.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

QVector<ReadingDictionary::Entry> entriesIn(const QByteArray& bytes, const QString& fileName,
                                            QStringList* problems) {
    QVector<ReadingDictionary::Entry> entries;
    // The raw bytes can be split before decoding, as no multi-byte UTF-8 character contains the
    // byte of a line feed; a badly encoded line then costs only itself.
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.first().startsWith("\xEF\xBB\xBF"))
        lines.first().remove(0, 3); // a byte-order mark from an editor
    int number = 0;
    for (QByteArray& raw : lines) {
        // Counted before any line is skipped, so that messages give the line as an editor shows
        // it.
        ++number;
        if (raw.endsWith('\r'))
            raw.chop(1);
        // A new decoder for each line keeps the error of one line from spoiling the next.
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString line = decoder(raw);
        if (decoder.hasError()) {
            if (problems)
                *problems << problem(fileName, number,
                                     QStringLiteral("UTF-8 の文字として読めません（UTF-8 "
                                                    "で保存してください）"));
            continue;
        }
        const QString content = withoutComment(line).trimmed();
        if (content.isEmpty())
            continue;
        const QStringList fields = fieldsOf(content);
        const QString fault = lineFault(fields);
        if (!fault.isEmpty()) {
            if (problems)
                *problems << problem(fileName, number, fault);
            continue;
        }
        entries.append({fields[0], fields[1]});
    }
    return entries;
}

// Whether the `length` characters at `position` of `text` may be read as an
// entry where numbers are concerned: a written form that begins with a
// numeral only where a number begins (十三 is not in 二十三, 10% not in
// 110%), one that ends with a numeral only where the number ends and no
// counter follows (十三 is not in 十三時 or 十三万).
bool fitsTheNumbers(QStringView text, qsizetype position, qsizetype length) {
    using JapaneseNumber::isNumeral;
    // The caller has matched the entry already, so it lies inside the text and is not empty. In
    // 二十三 the entry 十三 is refused here, as 二 stands before it.
    if (isNumeral(text[position]) && position > 0 && isNumeral(text[position - 1]))
        return false;
    const qsizetype end = position + length;
    if (!isNumeral(text[end - 1]) || end >= text.size())
        return true;
    return !isNumeral(text[end]) && JapaneseNumber::counterLength(text, end) == 0;
}

ReadingDictionary parseBytes(const QByteArray& bytes, const QString& fileName,
                             QStringList* problems) {
    return ReadingDictionary::of(entriesIn(bytes, fileName, problems));
}

} // namespace

// Gives the entries in file order, duplicates included and not yet normalized, whereas parse()
// folds them into a dictionary.
QVector<ReadingDictionary::Entry> ReadingDictionary::entriesOf(const QByteArray& bytes,
                                                               const QString& fileName,
                                                               QStringList* problems) {
    return entriesIn(bytes, fileName, problems);
}

QString ReadingDictionary::entryProblem(const Entry& entry) {
    if (entry.written.trimmed().isEmpty())
        return QStringLiteral("表記がありません");
    // NFKC turns half-width katakana into full-width before the check; the message still quotes
    // the reading as it was given.
    const QString kana = entry.reading.trimmed().normalized(QString::NormalizationForm_KC);
    if (!SpeechText::isKanaReading(kana))
        return QStringLiteral("読み「%1」はひらがなかカタカナで書いてください").arg(entry.reading);
    return {};
}

QByteArray ReadingDictionary::write(const QVector<Entry>& entries) {
    QString text;
    for (const Entry& entry : entries)
        text += quotedField(entry.written) + u',' + quotedField(entry.reading) + u'\n';
    return text.toUtf8();
}

ReadingDictionary ReadingDictionary::of(const QVector<Entry>& entries) {
    ReadingDictionary dictionary;
    // The result of add() is dropped, so a bad entry vanishes silently here; entryProblem() is
    // what gives the reason.
    for (const Entry& entry : entries)
        dictionary.add(entry.written, entry.reading);
    return dictionary;
}

const ReadingDictionary& ReadingDictionary::shipped() {
    // Parsed once, at the first call, and the language makes this initialization thread-safe. The
    // assertion works in debug builds only; elsewhere a malformed line is just left out.
    static const ReadingDictionary list = [] {
        QStringList problems;
        ReadingDictionary parsed =
            parseBytes(QByteArray(shippedReadingsCsv), QStringLiteral("(shipped)"), &problems);
        Q_ASSERT_X(problems.isEmpty(), "ReadingDictionary", "shipped list is malformed");
        return parsed;
    }();
    return list;
}

ReadingDictionary ReadingDictionary::parse(const QString& text, const QString& fileName,
                                           QStringList* problems) {
    return parseBytes(text.toUtf8(), fileName, problems);
}

ReadingDictionary ReadingDictionary::load(const QString& path, QStringList* problems) {
    QByteArray bytes;
    const OutsideFile::Outcome outcome = OutsideFile::read(path, maxFileBytes, bytes);
    // A file that does not exist is no problem to report: it means no entries.
    if (outcome.failure == OutsideFile::Failure::Missing)
        return {};
    if (!outcome.ok()) {
        if (problems) {
            const QString reason =
                outcome.failure == OutsideFile::Failure::TooLarge
                    ? OutsideFile::reason(outcome, maxFileBytes)
                    : QStringLiteral("読み込めません（%1）").arg(OutsideFile::reason(outcome));
            *problems << QStringLiteral("読み辞書 %1: %2").arg(path, reason);
        }
        return {};
    }
    return parseBytes(bytes, path, problems);
}

ReadingDictionary ReadingDictionary::loadOperator(const QString& broadcastFolder,
                                                  QStringList* problems) {
    ReadingDictionary dictionary = load(userFile(), problems);
    const QString local = folderFile(broadcastFolder);
    // Canonical paths see through symbolic links, so one file reached both ways is not read, and
    // its problems not reported, twice.
    if (!local.isEmpty() &&
        QFileInfo(local).canonicalFilePath() != QFileInfo(userFile()).canonicalFilePath())
        dictionary.merge(load(local, problems));
    return dictionary;
}

QString ReadingDictionary::userFile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(folder).filePath(QStringLiteral("fareboard/") + QLatin1String(fileName));
}

QString ReadingDictionary::folderFile(const QString& folder) {
    return FolderFile::find(folder, QLatin1String(fileName));
}

bool ReadingDictionary::add(const QString& written, const QString& reading) {
    const QString key = SpeechText::normalized(written.trimmed());
    const QString kana = reading.trimmed().normalized(QString::NormalizationForm_KC);
    if (key.isEmpty() || !SpeechText::isKanaReading(kana))
        return false;
    // Asked before the insert, which would make the answer true; indexing a known form again would
    // list it twice.
    const bool known = m_readings.contains(key);
    m_readings.insert(key, SpeechText::toKatakana(kana));
    if (!known)
        index(key);
    return true;
}

// The other dictionary's readings win. Its keys are already in normal form, so they go in without
// passing through add().
void ReadingDictionary::merge(const ReadingDictionary& other) {
    for (auto it = other.m_readings.cbegin(); it != other.m_readings.cend(); ++it) {
        const bool known = m_readings.contains(it.key());
        m_readings.insert(it.key(), it.value());
        if (!known)
            index(it.key());
    }
}

void ReadingDictionary::index(const QString& written) {
    QVector<QString>& forms = m_byFirst[written.front()];
    // Longest first: a form of 3 characters put among lengths 5, 3, 2 lands before the other 3.
    // The order within one length does not matter, since two different forms of equal length
    // cannot both match at one place. The form must not be empty, as it is filed under its first
    // character.
    const auto place =
        std::lower_bound(forms.begin(), forms.end(), written,
                         [](const QString& a, const QString& b) { return a.size() > b.size(); });
    forms.insert(place, written);
}

ReadingDictionary::Match ReadingDictionary::longestMatch(QStringView text,
                                                         qsizetype position) const {
    if (position < 0 || position >= text.size())
        return {};
    const auto forms = m_byFirst.constFind(text[position]);
    if (forms == m_byFirst.cend())
        return {};
    const QStringView rest = text.mid(position);
    // Since the lengths fall, the first hit is the longest; one refused by the number rule gives
    // way to a shorter form. The text must be normalized like the keys, as the comparison is
    // exact.
    for (const QString& written : *forms) {
        if (rest.startsWith(written) && fitsTheNumbers(text, position, written.size()))
            return {written.size(), m_readings.value(written)};
    }
    return {};
}

QString ReadingDictionary::reading(const QString& written) const {
    // Normalizes as add() does, so that any spelling with the same normal form finds the entry; an
    // unknown one gives an empty string.
    return m_readings.value(SpeechText::normalized(written.trimmed()));
}

QDataStream& operator<<(QDataStream& out, const ReadingDictionary& dictionary) {
    // Only the readings are sent; the receiver builds the index again.
    return out << dictionary.m_readings;
}

QDataStream& operator>>(QDataStream& in, ReadingDictionary& dictionary) {
    QHash<QString, QString> readings;
    in >> readings;
    dictionary = ReadingDictionary();
    for (auto it = readings.cbegin(); it != readings.cend(); ++it) {
        // An empty form has no first character for index() to file it under.
        if (it.key().isEmpty())
            continue; // never written by the board: a damaged message
        dictionary.m_readings.insert(it.key(), it.value());
        dictionary.index(it.key());
    }
    return in;
}
