#pragma once

#include "route/core/RouteData.h"

#include <QByteArray>
#include <QString>

// A route's files in one folder: "<route>.hy3" (the fares),
// "<route>tp.csv" (the announcements) and "<route>en.csv" (the stops'
// English names, EnglishNames), found without regard to letter case
// as the board finds them, read through the board's own readers and written
// through its writers so that what is saved here is what the board loads.
namespace RouteFolder {

// Files larger than this are not read: a fare file of 301 stops with the
// longest names the format allows stays below it.
constexpr qint64 maxFileBytes = 32 * 1024 * 1024;

// The path of an existing file of the route, matched without regard to
// case; empty when there is none.
QString findFareFile(const QString& folder, const QString& routeBase);
QString findBroadcastFile(const QString& folder, const QString& routeBase);

// Where the route's files are saved: the existing file, whatever the case
// of its name, or the usual name ("21.hy3", "21tp.csv") in `folder`.
QString fareFilePath(const QString& folder, const QString& routeBase);
QString broadcastFilePath(const QString& folder, const QString& routeBase);

struct Loaded {
    RouteData data;
    bool fareFound = false;
    bool broadcastFound = false;
    // What the board says of the fare file when the route is set at
    // section 1 (empty when it loads, and when there is no file yet).
    QString fareMessage;
    // Why the broadcast file could not be read whole (empty when it could).
    QString broadcastMessage;
    bool englishFound = false;
    // Why the English names could not be read (then there are none).
    QString englishMessage;
};

// Reads what there is of the route, no more of each file than the board
// reads of it; a file that fails keeps what could be read of it and says
// why in its message.
Loaded load(const QString& folder, const QString& routeBase);

enum Part { Fares = 1, Broadcasts = 2, English = 4 };

// The bytes the parts of `data` are saved as, or nothing with the reason
// when a part cannot be written so that the board reads it back the same.
std::optional<QByteArray> fareBytes(const RouteData& data, QString* error);
std::optional<QByteArray> broadcastBytes(const RouteData& data, QString* error);

// Saves the parts named in `parts` (a mask of Part); English names are
// written only when there are some or the route has the file already. Every part is formed
// before any file is touched; each file is then replaced whole or not at
// all. False with the reason when a part cannot be formed or a file cannot
// be written; a file not replaced keeps its old bytes.
bool save(const QString& folder, const QString& routeBase, const RouteData& data, int parts,
          QString* error);

// Replaces the file at `path` with `bytes`, all or nothing.
bool writeWhole(const QString& path, const QByteArray& bytes, QString* error);

// Removes from `folder` what saves killed before they finished left there:
// temporaries of this program only, and only those no running save may
// still be writing (see TemporaryName::removeLeftovers). Returns how many
// went.
int removeLeftovers(const QString& folder);

// Reads a file no larger than maxFileBytes; false with the reason.
bool readCapped(const QString& path, QByteArray& bytes, QString* error);

} // namespace RouteFolder
