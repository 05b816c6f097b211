/*
 * Finds, loads and saves the files of one route in a folder: fares, announcements and English
 * names. load() treats each file on its own and gathers what it could read with a message per
 * file, so trouble in one does not hide the others. save() forms the bytes of every requested part
 * first and then replaces the files one by one. Both locate the files through the same find
 * functions, so a route is written back to where it was read. removeLeftovers() clears temporaries
 * in the folder.
 */
#include "route/core/RouteFolder.h"

#include "board/core/FareFile.h"
#include "platform/core/CappedRead.h"
#include "platform/core/FolderFile.h"
#include "platform/core/OutsideFile.h"
#include "platform/core/TemporaryName.h"
#include "platform/core/WholeFile.h"
#include "route/core/EnglishNames.h"
#include "sound/core/BroadcastFile.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <cerrno>

namespace RouteFolder {

namespace {

const QString fareSuffix = QStringLiteral(".hy3");

// Turns a parse result into the message for the user, empty when nothing failed; only the two
// failures tied to a line use failedLine.
QString broadcastFailure(const BroadcastFile::Result& result) {
    using Failure = BroadcastFile::Failure;
    switch (result.failure) {
    case Failure::None:
        return {};
    case Failure::Missing:
        return QStringLiteral("放送用データを読めません。");
    case Failure::TooLarge:
        return QStringLiteral("放送用データが大きすぎます（%1 まで）。")
            .arg(CappedRead::capText(BroadcastFile::maxFileBytes));
    case Failure::NoLines:
        return QStringLiteral("放送用データに行がありません。");
    case Failure::TruncatedItem:
        return QStringLiteral("放送用データの %1 行目の項目が足りません。").arg(result.failedLine);
    case Failure::NumberOutOfRange:
        return QStringLiteral("放送用データの %1 行目のフラグが範囲外です。")
            .arg(result.failedLine);
    }
    return {};
}

} // namespace

QString findFareFile(const QString& folder, const QString& routeBase) {
    return FolderFile::find(folder, routeBase + fareSuffix);
}

QString findBroadcastFile(const QString& folder, const QString& routeBase) {
    return BroadcastFile::find(folder, routeBase);
}

// The path a save writes to: the file that is already there if one is found, so that it is
// replaced, else a new name formed from the route base.
QString fareFilePath(const QString& folder, const QString& routeBase) {
    const QString found = findFareFile(folder, routeBase);
    return found.isEmpty() ? FolderFile::folderPrefix(folder) + routeBase + fareSuffix : found;
}

QString broadcastFilePath(const QString& folder, const QString& routeBase) {
    const QString found = findBroadcastFile(folder, routeBase);
    return found.isEmpty() ? FolderFile::folderPrefix(folder) + routeBase + QStringLiteral("tp.csv")
                           : found;
}

bool readCapped(const QString& path, QByteArray& bytes, QString* error) {
    QString reason;
    if (WholeFile::read(path, maxFileBytes, bytes, &reason))
        return true;
    *error = QStringLiteral("%1 を読めません: %2").arg(path, reason);
    return false;
}

namespace {

// Reads the first `cap` bytes of a route file, as the board reads it;
// `beyondCap` tells whether it holds more. False with the reason.
bool readRouteFile(const QString& path, qint64 cap, QByteArray& bytes, bool& beyondCap,
                   QString* error) {
    QFile file;
    const OutsideFile::Outcome opened = OutsideFile::open(path, file);
    // Cleared first so that a failed read does not report an errno left by an earlier call.
    errno = 0;
    if (opened.ok() && CappedRead::readUpTo(file, cap, bytes, &beyondCap))
        return true;
    // A file that opened but could not be read takes its reason from errno; one that did not open
    // already carries its own.
    const OutsideFile::Outcome failed =
        opened.ok() ? OutsideFile::Outcome{OutsideFile::Failure::CannotRead, errno} : opened;
    *error = QStringLiteral("%1 を読めません: %2").arg(path, OutsideFile::reason(failed));
    return false;
}

// Having no English file is no failure: englishFound stays false and the message stays empty. A
// file that is there but cannot be read or parsed leaves the names empty and sets the message.
void loadEnglishNames(const QString& folder, const QString& routeBase, Loaded& loaded) {
    const QString path = EnglishNames::find(folder, routeBase);
    loaded.englishFound = !path.isEmpty();
    if (!loaded.englishFound)
        return;
    QByteArray bytes;
    QString reason;
    if (!WholeFile::read(path, EnglishNames::maxFileBytes, bytes, &reason)) {
        loaded.englishMessage = QStringLiteral("%1 を読めません: %2").arg(path, reason);
        return;
    }
    if (auto names = EnglishNames::parse(bytes, &reason))
        loaded.data.englishNames = std::move(*names);
    else
        loaded.englishMessage = QStringLiteral("%1 を読めません: %2").arg(path, reason);
}

} // namespace

Loaded load(const QString& folder, const QString& routeBase) {
    Loaded loaded;
    const QString farePath = findFareFile(folder, routeBase);
    loaded.fareFound = !farePath.isEmpty();
    QByteArray bytes;
    QString error;
    bool beyondCap = false;
    // No more of either file is read than the board reads; the board looks
    // at no byte after a fare file's last record.
    if (loaded.fareFound &&
        !readRouteFile(farePath, FareFile::maxFileBytes, bytes, beyondCap, &error)) {
        loaded.fareMessage = error;
    } else if (loaded.fareFound) {
        // Judged as the board would at section 1, on the bytes up to the cap.
        const FareLoadResult judged = FareFile::judge(bytes, 1);
        // When the file goes on past the cap, an OtherError may come only from the cut, so the
        // size is named as the cause. A longer file whose records end before the cap keeps the
        // ordinary judgement.
        loaded.fareMessage = judged.outcome == FareLoadResult::Outcome::OtherError && beyondCap
                                 ? CappedRead::tooLargeMessage(farePath, FareFile::maxFileBytes)
                                 : judged.message();
        // Parsing does not depend on the judgement: a file the board refuses can still give its
        // stops, with fareMessage saying what is wrong. The parser's own reason is not used, as
        // the message is already set.
        if (auto records = FareFile::parse(bytes, &error))
            loaded.data.stops = std::move(*records);
    }
    const QString broadcastPath = findBroadcastFile(folder, routeBase);
    loaded.broadcastFound = !broadcastPath.isEmpty();
    if (loaded.broadcastFound &&
        !readRouteFile(broadcastPath, BroadcastFile::maxFileBytes, bytes, beyondCap, &error)) {
        loaded.broadcastMessage = error;
    } else if (loaded.broadcastFound && beyondCap) {
        // Unlike the fare file, an announcement file past its cap is not parsed at all, so no
        // announcements are loaded from it.
        loaded.broadcastMessage =
            CappedRead::tooLargeMessage(broadcastPath, BroadcastFile::maxFileBytes);
    } else if (loaded.broadcastFound) {
        BroadcastFile::Result result = BroadcastFile::parse(bytes);
        loaded.broadcastMessage = broadcastFailure(result);
        const int whole = result.failedLine > 0 ? result.failedLine - 1 : int(result.items.size());
        loaded.data.announcements = result.items.mid(0, whole);
    }
    loadEnglishNames(folder, routeBase, loaded);
    return loaded;
}

std::optional<QByteArray> fareBytes(const RouteData& data, QString* error) {
    return FareFile::encode(data.stops, error);
}

std::optional<QByteArray> broadcastBytes(const RouteData& data, QString* error) {
    return BroadcastFile::encode(data.announcements, error);
}

bool writeWhole(const QString& path, const QByteArray& bytes, QString* error) {
    QString reason;
    if (WholeFile::write(path, bytes, &reason))
        return true;
    *error = QStringLiteral("%1 に保存できません: %2").arg(path, reason);
    return false;
}

// Removes the temporaries left beside files in the folder and returns how many went; an empty
// folder name means the current directory.
int removeLeftovers(const QString& folder) {
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QString pattern = QLatin1Char('*') + QLatin1String(TemporaryName::marker) + u'*';
    // One pass for each file the temporaries were written for.
    QSet<QString> replacedNames;
    for (const QString& name :
         dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        // What stands before the last marker is the name of the file the temporary was for. A name
        // that begins with its only marker has nothing before it and is passed over. The set makes
        // two temporaries of one file count as one name, so its removal runs once.
        const qsizetype at = name.lastIndexOf(QLatin1String(TemporaryName::marker));
        if (at > 0)
            replacedNames.insert(name.left(at));
    }
    int removed = 0;
    for (const QString& name : replacedNames)
        removed += TemporaryName::removeLeftovers(dir.filePath(name));
    return removed;
}

// Saves the parts whose flags (Fares, Broadcasts, English) are set in `parts`; the others are left
// as they are on disk. False with the reason at the first failure.
bool save(const QString& folder, const QString& routeBase, const RouteData& data, int parts,
          QString* error) {
    std::optional<QByteArray> fares;
    std::optional<QByteArray> broadcasts;
    std::optional<QByteArray> english;
    // Encoding comes before any writing, so data that cannot be encoded leaves every file
    // untouched.
    if ((parts & Fares) && !(fares = fareBytes(data, error)))
        return false;
    if ((parts & Broadcasts) && !(broadcasts = broadcastBytes(data, error)))
        return false;
    const QString englishPath = EnglishNames::filePath(folder, routeBase);
    // With no names and no file, none is created. When a file exists it is rewritten even if all
    // names are now empty, or the old names would come back at the next load.
    if ((parts & English) && (EnglishNames::anyName(data.englishNames) ||
                              !EnglishNames::find(folder, routeBase).isEmpty()))
        english = EnglishNames::encode(data.englishNames);
    // Each file is replaced separately: if the announcements fail here, the new fare file stays in
    // place and the English names are not written.
    if (fares && !writeWhole(fareFilePath(folder, routeBase), *fares, error))
        return false;
    if (broadcasts && !writeWhole(broadcastFilePath(folder, routeBase), *broadcasts, error))
        return false;
    if (english && !writeWhole(englishPath, *english, error))
        return false;
    return true;
}

} // namespace RouteFolder
