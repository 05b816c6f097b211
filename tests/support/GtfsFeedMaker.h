#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// A small GTFS-JP feed made by a test: its files by name, written into a
// folder or packed into a zip.
struct GtfsFeedMaker {
    QMap<QString, QByteArray> files;

    // A route "R1" (short name 10) with a full trip T1 and a short working
    // T2 in direction 0 and T3 back in direction 1, stop_times out of
    // order; a second route "R2". Zones: 駅前 and 市役所 in Z1, 病院 in Z2,
    // 団地 without a zone. Fares by zone, one route-less rule and rules of
    // R2 that must not reach R1. Readings and English names in the current
    // translations form; stops.txt with a byte-order mark and CRLF.
    static GtfsFeedMaker small();

    // Writes every file into `folder` (made if need be).
    void writeFolder(const QString& folder) const;
    // Packs every file into a zip at `path`, under `prefix` ("feed/").
    void writeZip(const QString& path, const QString& prefix = QString()) const;
};
