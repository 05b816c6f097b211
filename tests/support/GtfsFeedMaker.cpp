/*
 * Keeps a GTFS feed in memory as file names mapped to raw bytes, and writes it out as a folder or
 * a zip archive. The feed from small() is tiny but uneven: rows out of order, an extra column, an
 * empty zone and overlapping fare rules.
 */
#include "support/GtfsFeedMaker.h"

#include <QDir>
#include <QFile>
#include <zip.h>

GtfsFeedMaker GtfsFeedMaker::small() {
    GtfsFeedMaker feed;
    feed.files["agency.txt"] = "agency_id,agency_name,agency_url,agency_timezone\n"
                               "A,市営バス,https://example.org,Asia/Tokyo\n";
    feed.files["routes.txt"] = "route_id,agency_id,route_short_name,route_long_name,route_type\n"
                               "R1,A,10,\"駅前線（病院・団地）\",3\n"
                               "R2,A,20,山の線,3\n";
    feed.files["trips.txt"] = "route_id,service_id,trip_id,direction_id,extra\n"
                              "R1,W,T2,0,x\n"
                              "R1,W,T1,0,x\n"
                              "R1,W,T3,1,x\n"
                              "R2,W,T9,0,x\n";
    // Rows are shuffled within and between trips. Sorted by stop_sequence, T1 runs S1, S2, S3, S4
    // with numbers 1, 2, 3, 7, so the numbers may have gaps. T2 ends at S2, and T3 runs the other
    // way.
    feed.files["stop_times.txt"] = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                                   "T1,08:10:00,08:10:00,S3,3\n"
                                   "T9,09:00:00,09:00:00,S3,1\n"
                                   "T1,08:00:00,08:00:00,S1,1\n"
                                   "T2,08:30:00,08:30:00,S1,1\n"
                                   "T1,08:15:00,08:15:00,S4,7\n"
                                   "T3,07:00:00,07:00:00,S4,1\n"
                                   "T3,07:05:00,07:05:00,S3,2\n"
                                   "T1,08:05:00,08:05:00,S2,2\n"
                                   "T2,08:35:00,08:35:00,S2,2\n"
                                   "T3,07:10:00,07:10:00,S2,3\n"
                                   "T3,07:15:00,07:15:00,S1,4\n"
                                   "T9,09:10:00,09:10:00,S4,2\n";
    // Unlike the other files, this one has a byte order mark and CRLF line ends; a reader that
    // kept the mark would not find the stop_id column. S4 has no zone.
    feed.files["stops.txt"] = "\xEF\xBB\xBFstop_id,stop_name,stop_lat,stop_lon,zone_id\r\n"
                              "S1,駅前,35.0,139.0,Z1\r\n"
                              "S2,市役所,35.1,139.1,Z1\r\n"
                              "S3,病院,35.2,139.2,Z2\r\n"
                              "S4,団地,35.3,139.3,\r\n";
    feed.files["fare_attributes.txt"] =
        "fare_id,price,currency_type,payment_method,transfers\n"
        "F1,200,JPY,0,0\nF2,250,JPY,0,0\nF3,300,JPY,0,0\nF9,999,JPY,0,0\n";
    // From Z1 to Z2 on R1, both F2 (250, naming the route) and F9 (999, route blank) match, so the
    // price shows which rule was taken. S4 stands as a destination by its stop id, having no zone.
    feed.files["fare_rules.txt"] = "fare_id,route_id,origin_id,destination_id,contains_id\n"
                                   "F1,R1,Z1,Z1,\n"
                                   "F2,R1,Z1,Z2,\n"
                                   "F9,,Z1,Z2,\n"
                                   "F3,,Z1,S4,\n"
                                   "F9,R2,Z2,S4,\n"
                                   "F9,R2,Z2,Z2,\n";
    // Some rows find their record by id, others by the original text: 市役所 is the name of S2. The
    // quoted English name contains a comma.
    feed.files["translations.txt"] =
        "table_name,field_name,language,translation,record_id,record_sub_id,field_value\n"
        "stops,stop_name,ja-Hrkt,えきまえ,S1,,\n"
        "stops,stop_name,en,Station,S1,,\n"
        "stops,stop_name,ja-Hrkt,しやくしょ,,,市役所\n"
        "stops,stop_name,en,\"City Hall, Main\",,,市役所\n"
        "stops,stop_name,ja-Hrkt,びょういん,S3,,\n"
        "routes,route_long_name,en,Station Line,R1,,\n";
    return feed;
}

void GtfsFeedMaker::writeFolder(const QString& folder) const {
    QDir().mkpath(folder);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile file(QDir(folder).filePath(it.key()));
        if (file.open(QIODevice::WriteOnly))
            file.write(it.value());
    }
}

void GtfsFeedMaker::writeZip(const QString& path, const QString& prefix) const {
    int error = 0;
    // ZIP_TRUNCATE drops the entries of an archive already at this path.
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QByteArray& bytes = it.value();
        // With the last argument 0, libzip neither copies nor frees the bytes, so they must live
        // until zip_close() reads them; `bytes` refers into `files`, which does.
        zip_source_t* source =
            zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        // The prefix is joined as it stands, so a folder needs its slash: "feed/" gives
        // "feed/stops.txt".
        zip_file_add(archive, (prefix + it.key()).toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    }
    zip_close(archive);
}
