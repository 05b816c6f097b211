#pragma once

#include <QIODevice>
#include <QString>
#include <memory>

struct zip;

// A published route-data feed (GTFS-JP): a zip of CSV files or a folder of
// them. Members are read as streams; none is ever inflated whole into
// memory. A zip member that inflates to more than the cap is refused (a
// small zip can inflate to terabytes), as is a folder's file larger than it.
class GtfsFeed {
public:
    // Far beyond the stop times of the largest operators (hundreds of MB).
    static constexpr qint64 defaultMemberCap = qint64(4) * 1024 * 1024 * 1024;

    GtfsFeed() = default;
    ~GtfsFeed();
    GtfsFeed(const GtfsFeed&) = delete;
    GtfsFeed& operator=(const GtfsFeed&) = delete;

    // Opens the zip file or folder at `path`; false with a Japanese reason.
    bool open(const QString& path, QString* error);
    void setMemberCap(qint64 bytes) { m_memberCap = bytes; }
    qint64 memberCap() const { return m_memberCap; }

    bool has(const QString& name) const;
    // A device reading member `name` ("stops.txt"), found without regard to
    // letter case and, in a zip, in a folder of it too; nothing, with the
    // reason, when it is missing or cannot be read. The device fails its
    // read (errorString() says why) once the member passes the cap.
    std::unique_ptr<QIODevice> member(const QString& name, QString* error) const;

    const QString& path() const { return m_path; }

private:
    qint64 zipIndex(const QString& name) const;

    QString m_path;
    zip* m_zip = nullptr;
    qint64 m_memberCap = defaultMemberCap;
};
