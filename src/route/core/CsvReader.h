#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <vector>

// Reads comma-separated records from a device as a stream, a chunk at a
// time, so that a file of hundreds of megabytes is never held whole: the
// files of published route data (RFC 4180) and the route's own small CSV
// files. UTF-8 with or without a byte-order mark, CRLF or LF line ends,
// fields in double quotes holding commas, doubled quotes and line breaks.
// Blank lines are skipped. A field is handed out as a view of the current
// record, valid until the next call of next().
class CsvReader {
public:
    // A record longer than this is refused: a file without line ends would
    // otherwise be gathered into memory whole.
    static constexpr qsizetype defaultMaxRecordBytes = 1024 * 1024;

    explicit CsvReader(QIODevice* device, qsizetype maxRecordBytes = defaultMaxRecordBytes);

    // Reads the next record; false at the end of the data or on a failure
    // (then error() says why).
    bool next();

    qsizetype fieldCount() const;
    // The field at `index`, empty beyond the last one.
    QByteArrayView field(qsizetype index) const;
    QString text(qsizetype index) const { return QString::fromUtf8(field(index)); }
    // The 1-based line the current record starts on.
    int line() const { return m_recordLine; }
    // Why reading stopped early, in Japanese, naming the line; empty at a
    // clean end.
    const QString& error() const { return m_error; }

private:
    enum class State { FieldStart, Plain, Quoted, QuoteInQuoted };

    bool fill();
    bool nextPlainLine();
    // Splits a plain line at its commas up to field `index` (all: -1), no
    // further than asked: most rows of a large file are passed over after
    // one field.
    void splitTo(qsizetype index) const;
    bool nextAnyRecord();
    void endField();
    void dropLineEnd();
    bool fail(const QString& message);

    QIODevice* m_device;
    qsizetype m_maxRecordBytes;
    QByteArray m_chunk;
    qsizetype m_position = 0;
    // Where the chunk's next quote is (its size when none), valid for
    // positions before m_quoteFrom.
    qsizetype m_nextQuote = 0;
    qsizetype m_quoteFrom = 0;
    bool m_started = false;
    bool m_ended = false;
    int m_line = 1;
    int m_recordLine = 1;
    // The current record's fields: a line without quotes is split where it
    // lies in the chunk; any other record is gathered into m_record.
    const char* m_data = nullptr;
    QByteArray m_record;
    mutable std::vector<qsizetype> m_starts;
    mutable std::vector<qsizetype> m_ends;
    // The part of a plain line not split yet; empty when all is split.
    mutable qsizetype m_splitFrom = 0;
    mutable qsizetype m_lineLength = -1;
    QString m_error;
};
