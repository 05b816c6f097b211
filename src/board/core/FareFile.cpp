#include "board/core/FareFile.h"

#include "platform/core/CappedRead.h"
#include "platform/core/Cp932.h"
#include "platform/core/ErrorText.h"
#include "platform/core/FolderFile.h"
#include "platform/core/OutsideFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>

namespace {

constexpr int16_t maxSection = FareTable::rowCount - 1;

QString truncatedMessage(int record, int count) {
    return QStringLiteral("運賃データのファイルが途中で終わっています (%1 件中 %2 件目)。")
        .arg(count)
        .arg(record);
}

// Reads `file`, up to the cap, into `buffer`, reusing its allocation (never
// more than the cap, so nothing large is kept between loads). `beyondCap`
// tells whether the file holds more. Returns 0, or the errno of a failed
// read (-1 when Qt gave none).
int readWhole(QFile& file, QByteArray& buffer, bool* beyondCap) {
    errno = 0;
    if (CappedRead::readUpTo(file, FareFile::maxFileBytes, buffer, beyondCap))
        return 0;
    return errno != 0 ? errno : -1;
}

// Why the file could not be read, in the operator's words.
QString failureReason(int error, QFileDevice::FileError kind) {
    return error > 0 ? ErrorText::fileReason(error) : ErrorText::fileReason(kind);
}

// Where each record of a file starts; found in one pass over the bytes, so
// that nothing is decoded from a file that is refused.
struct RecordLayout {
    int count = 0;
    FareTable::RecordOffsets offsets; // the first `count` are set
};

// Fills `layout`; false with the reason in `error` when the bytes do not
// hold the records their count announces.
bool checkLayout(const QByteArray& bytes, RecordLayout& layout, QString* error) {
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < 2)
        return fail(QStringLiteral("運賃データのファイルにデータの数がありません。"));
    layout.count = qFromLittleEndian<qint16>(data);
    if (layout.count < 0)
        return fail(QStringLiteral("運賃データの数 (%1) が正しくありません。").arg(layout.count));
    if (layout.count > FareTable::rowCount)
        return fail(QStringLiteral("運賃データの数 (%1) が多すぎます。%2 件までです。")
                        .arg(layout.count)
                        .arg(FareTable::rowCount));
    qsizetype at = 2;
    for (int k = 0; k < layout.count; ++k) {
        if (size - at < 2)
            return fail(truncatedMessage(k + 1, layout.count));
        const qsizetype nameBytes = qFromLittleEndian<quint16>(data + at);
        if (size - at < FareFile::recordFixedBytes + nameBytes)
            return fail(truncatedMessage(k + 1, layout.count));
        layout.offsets[size_t(k)] = static_cast<qint32>(at);
        at += FareFile::recordFixedBytes + nameBytes;
    }
    return true;
}

// The 150 columns of a record. On this little-endian machine the file's
// bytes are the values; copying them in 16-byte steps keeps the compiler
// from a string-move instruction whose start-up costs more than the copy.
void copyFares(const uchar* source, std::array<int16_t, FareRecord::columnCount>& fares) {
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        constexpr size_t bytes = sizeof fares;
        auto* target = reinterpret_cast<unsigned char*>(fares.data());
        size_t done = 0;
        for (; done + 16 <= bytes; done += 16)
            std::memcpy(target + done, source + done, 16);
        std::memcpy(target + done, source + done, bytes - done);
    } else {
        qFromLittleEndian<qint16>(source, FareRecord::columnCount, fares.data());
    }
}

// What the board makes of a file's bytes when the run starts at `section`,
// in the order it looks: the count, the section, then the records.
FareLoadResult judge(const QByteArray& bytes, int16_t section, RecordLayout& layout) {
    using Outcome = FareLoadResult::Outcome;
    // A file too short to hold its count has no stops: the same outcome as
    // a count of 0, as a read of the missing count gives nothing.
    const int count = bytes.size() >= 2 ? qFromLittleEndian<qint16>(bytes.constData()) : 0;
    if (count == 0)
        return {Outcome::ZeroCount, QString()};
    if (count - 1 < section)
        return {Outcome::SectionBeyondData, QString()};
    QString error;
    if (!checkLayout(bytes, layout, &error))
        return {Outcome::OtherError, error};
    return {Outcome::Loaded, QString()};
}

} // namespace

namespace FareFile {

FareLoadResult judge(const QByteArray& bytes, int16_t section) {
    RecordLayout layout;
    return ::judge(bytes, section, layout);
}

QString dataFolder(const QString& folder) {
    return FolderFile::folderPrefix(folder);
}

QString routeBase(const QString& routeText) {
    qsizetype i = 0;
    while (i < routeText.size() && routeText[i].isSpace())
        ++i;
    if (i < routeText.size() && (routeText[i] == u'+' || routeText[i] == u'-'))
        ++i;
    qsizetype end = i;
    while (end < routeText.size() && routeText[end] >= u'0' && routeText[end] <= u'9')
        ++end;
    while (i < end - 1 && routeText[i] == u'0')
        ++i;
    return i < end ? routeText.mid(i, end - i) : QStringLiteral("0");
}

int16_t clampSection(const QString& sectionText) {
    const QString digits = routeBase(sectionText);
    if (sectionText.trimmed().startsWith(u'-') || digits == u"0")
        return 1;
    if (digits.size() > 3)
        return maxSection;
    const int value = digits.toInt();
    return static_cast<int16_t>(value > maxSection ? maxSection : value);
}

void decodeRecord(QByteArrayView bytes, qsizetype at, FareRecord& record) {
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype nameBytes = qFromLittleEndian<quint16>(data + at);
    at += 2;
    Cp932::decodeInto(bytes.sliced(at, nameBytes), record.StopName);
    at += nameBytes;
    record.TicketNumber = qFromLittleEndian<qint16>(data + at);
    at += 2;
    copyFares(data + at, record.Fares);
}

std::optional<std::vector<FareRecord>> parse(const QByteArray& bytes, QString* error) {
    RecordLayout layout;
    if (!checkLayout(bytes, layout, error))
        return std::nullopt;
    std::vector<FareRecord> records(static_cast<size_t>(layout.count));
    for (int k = 0; k < layout.count; ++k)
        decodeRecord(bytes, layout.offsets[size_t(k)], records[size_t(k)]);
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
        if (!name || name->size() > 0xFFFF) {
            if (error)
                *error = QStringLiteral("%1 行目: %2")
                             .arg(k + 1)
                             .arg(name ? QStringLiteral("停留所名が長すぎます。") : why);
            return std::nullopt;
        }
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
    return description;
}

FareLoadResult loadFareFile(const QString& path, RunState& state, FareTable& table) {
    using Outcome = FareLoadResult::Outcome;
    // One open both tells a missing file and reads it. A loaded file's bytes
    // go to the table, which hands back its previous ones: a route change
    // reads into an allocation already made.
    thread_local QByteArray buffer;
    QFile file;
    const OutsideFile::Outcome opened = OutsideFile::open(path, file);
    if (opened.failure == OutsideFile::Failure::Missing) {
        if (!path.contains(QChar(u'\0')) && !QFileInfo(path).absoluteDir().exists())
            return {Outcome::OtherError, QStringLiteral("パスが見つかりません。")};
        return {Outcome::FileMissing, QString()};
    }
    if (!opened.ok())
        return {Outcome::OtherError,
                QStringLiteral("運賃データのファイル %1 を開けませんでした（%2）。")
                    .arg(QDir::toNativeSeparators(path), OutsideFile::reason(opened))};
    bool beyondCap = false;
    if (const int error = readWhole(file, buffer, &beyondCap); error != 0)
        return {Outcome::OtherError,
                QStringLiteral("運賃データのファイル %1 を読み込めませんでした（%2）。")
                    .arg(QDir::toNativeSeparators(path), failureReason(error, file.error()))};
    file.close();
    const QByteArray& bytes = buffer;

    // The check leaves where each record starts; the table takes the bytes
    // with them and decodes a row when it is first shown.
    RecordLayout layout;
    const FareLoadResult checked = judge(bytes, state.Section, layout);
    // Records that run past what was read run past the cap.
    if (checked.outcome == Outcome::OtherError && beyondCap)
        return {Outcome::OtherError, CappedRead::tooLargeMessage(QDir::toNativeSeparators(path),
                                                                 FareFile::maxFileBytes)};
    if (!checked.loaded())
        return checked;
    table.takeRecords(buffer, layout.offsets, layout.count);
    state.StopCount = static_cast<int16_t>(layout.count);
    state.StopIndex = static_cast<int16_t>(state.Section - 1);
    return {Outcome::Loaded, QString()};
}
