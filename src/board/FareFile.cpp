/*
 * Reads and writes the binary fare file of a route and loads it into the fare table. The file is
 * little-endian: a 16-bit record count, then for each record the name's byte length, the name in
 * CP932, the ticket number and a fixed row of fares. parse() and encode() mirror each other, so a
 * change of layout has to be made in both. LoadFareFile() checks the count against the chosen
 * section, parses, and only then changes the table and the run state.
 */
#include "board/FareFile.h"

#include "platform/Cp932.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

constexpr int16_t maxSection = FareTable::rowCount - 1;

QString truncatedMessage(int record, int count) {
    return QStringLiteral("運賃データのファイルが途中で終わっています (%1 件中 %2 件目)。")
        .arg(count)
        .arg(record);
}

} // namespace

namespace FareFile {

// An empty folder stays empty, so a file name appended to it remains relative; either kind of
// slash counts as an ending.
QString DataFolder(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder;
    return folder + QDir::separator();
}

// Takes the leading whole number as text, so its length cannot overflow. Spaces, one sign and
// leading zeros are dropped and reading stops at the first non-digit: " +0012A" gives "12", while
// "000" and "A1" both give "0".
QString RouteBase(const QString& routeText) {
    qsizetype i = 0;
    while (i < routeText.size() && routeText[i].isSpace())
        ++i;
    if (i < routeText.size() && (routeText[i] == u'+' || routeText[i] == u'-'))
        ++i;
    qsizetype end = i;
    while (end < routeText.size() && routeText[end] >= u'0' && routeText[end] <= u'9')
        ++end;
    // Stops one short of the end, so that a number made only of zeros keeps its last one.
    while (i < end - 1 && routeText[i] == u'0')
        ++i;
    return i < end ? routeText.mid(i, end - i) : QStringLiteral("0");
}

int16_t ClampSection(const QString& sectionText) {
    const QString digits = RouteBase(sectionText);
    // RouteBase() drops the sign, so a minus has to be looked for in the text itself: "-5" becomes
    // 1, not 5.
    if (sectionText.trimmed().startsWith(u'-') || digits == u"0")
        return 1;
    // Leading zeros are gone by now, so four digits mean at least 1000. This keeps toInt() in
    // range, and holds as long as maxSection is not above 1000.
    if (digits.size() > 3)
        return maxSection;
    const int value = digits.toInt();
    return static_cast<int16_t>(value > maxSection ? maxSection : value);
}

std::optional<std::vector<FareRecord>> parse(const QByteArray& bytes, QString* error) {
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < 2)
        return fail(QStringLiteral("運賃データのファイルにデータの数がありません。"));
    const int count = qFromLittleEndian<qint16>(data);
    if (count < 0)
        return fail(QStringLiteral("運賃データの数 (%1) が正しくありません。").arg(count));
    if (count > FareTable::rowCount)
        return fail(QStringLiteral("運賃データの数 (%1) が多すぎます。%2 件までです。")
                        .arg(count)
                        .arg(FareTable::rowCount));

    std::vector<FareRecord> records(static_cast<size_t>(count));
    qsizetype at = 2;
    for (int k = 0; k < count; ++k) {
        if (size - at < 2)
            return fail(truncatedMessage(k + 1, count));
        const qsizetype nameBytes = qFromLittleEndian<quint16>(data + at);
        // `at` still points to the length field, so recordFixedBytes has to cover that field as
        // well as the ticket number and the fares. Checked once here, the reads below need no
        // tests of their own.
        if (size - at < recordFixedBytes + nameBytes)
            return fail(truncatedMessage(k + 1, count));
        at += 2;
        FareRecord& record = records[static_cast<size_t>(k)];
        // fromRawData() wraps the bytes without copying them, so this view is good only while
        // `bytes` lives.
        record.StopName = Cp932::decode(QByteArray::fromRawData(bytes.constData() + at, nameBytes));
        at += nameBytes;
        record.TicketNumber = qFromLittleEndian<qint16>(data + at);
        at += 2;
        qFromLittleEndian<qint16>(data + at, FareRecord::columnCount, record.Fares.data());
        at += 2 * FareRecord::columnCount;
    }
    return records;
}

std::optional<QByteArray> encode(const std::vector<FareRecord>& records, QString* error) {
    if (records.size() > size_t(FareTable::rowCount)) {
        if (error)
            *error = QStringLiteral("運賃データの数が多すぎます。%1 件までです。")
                         .arg(FareTable::rowCount);
        return std::nullopt;
    }
    QByteArray out;
    const auto put16 = [&out](qint16 value) {
        const qint16 little = qToLittleEndian(value);
        out.append(reinterpret_cast<const char*>(&little), 2);
    };
    put16(static_cast<qint16>(records.size()));
    for (size_t k = 0; k < records.size(); ++k) {
        QString why;
        const std::optional<QByteArray> name = Cp932::encode(records[k].StopName, &why);
        // The length field has 16 bits, so a longer encoded name is refused rather than cut.
        if (!name || name->size() > 0xFFFF) {
            if (error)
                *error = QStringLiteral("%1 行目: %2")
                             .arg(k + 1)
                             .arg(name ? QStringLiteral("停留所名が長すぎます。") : why);
            return std::nullopt;
        }
        // The length goes through quint16 to keep its bits: 40000 is passed as -25536, and parse()
        // reads it back unsigned as 40000.
        put16(static_cast<qint16>(static_cast<quint16>(name->size())));
        out.append(*name);
        put16(records[k].TicketNumber);
        for (int16_t fare : records[k].Fares)
            put16(fare);
    }
    return out;
}

} // namespace FareFile

QString FareLoadResult::message() const {
    switch (outcome) {
    case Outcome::Loaded:
        return QString();
    case Outcome::FileMissing:
        return QStringLiteral("指定した系統のデータがありません...");
    case Outcome::ZeroCount:
        return QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...");
    case Outcome::SectionBeyondData:
        return QStringLiteral("指定した区間はデータの数よりも多いです...\r\n"
                              "  解決法：正しい区間を入力して下さい.");
    case Outcome::OtherError:
        break;
    }
    // Reached only by OtherError, whose text was set where the failure arose.
    return description;
}

FareLoadResult LoadFareFile(const QString& path, RunState& state, FareTable& table) {
    using Outcome = FareLoadResult::Outcome;
    const QFileInfo info(path);
    if (!info.exists()) {
        if (!info.absoluteDir().exists())
            return {Outcome::OtherError, QStringLiteral("パスが見つかりません。")};
        return {Outcome::FileMissing, QString()};
    }

    QByteArray bytes;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {Outcome::OtherError,
                    QStringLiteral("ファイルを開けません: %1").arg(file.errorString())};
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return {Outcome::OtherError,
                    QStringLiteral("ファイルを読めません: %1").arg(file.errorString())};
    }

    // The count is read ahead of parse() so that an unregistered route and a section too high get
    // outcomes of their own. A file under two bytes skips both tests and gets its error from
    // parse().
    const int count = bytes.size() >= 2 ? qFromLittleEndian<qint16>(bytes.constData()) : 0;
    if (bytes.size() >= 2 && count == 0)
        return {Outcome::ZeroCount, QString()};
    // A section needs a stop after it: with 10 records, section 9 passes and section 10 is
    // refused.
    if (bytes.size() >= 2 && count - 1 < state.Section)
        return {Outcome::SectionBeyondData, QString()};

    QString error;
    std::optional<std::vector<FareRecord>> records = FareFile::parse(bytes, &error);
    if (!records)
        return {Outcome::OtherError, error};

    // Nothing was changed before this point, so each failure above leaves the previous fares and
    // run state as they were.
    table.ClearFareTable();
    for (size_t k = 0; k < records->size(); ++k)
        table.row(static_cast<int>(k) + 1) = std::move((*records)[k]);
    state.StopCount = static_cast<int16_t>(count);
    // Table rows count from 1, and StopIndex is one less than the section: section 1 starts at
    // index 0.
    state.StopIndex = static_cast<int16_t>(state.Section - 1);
    return {Outcome::Loaded, QString()};
}
