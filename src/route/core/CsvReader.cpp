/*
 * Reads CSV records from a device in chunks and hands out each field as a view of bytes. next()
 * first tries a fast path, which finds a whole unquoted line in the current chunk and leaves it
 * there, to be split when fields are asked for. A line with a quote before its end, or one cut by
 * the chunk's end, goes to a state machine that copies the fields into one buffer. Both paths give
 * field bounds relative to m_data, so a view holds only until the following next() call. The first
 * error ends the reading for good.
 */
#include "route/core/CsvReader.h"

#include <cstring>

namespace {

constexpr qint64 chunkBytes = 256 * 1024;

} // namespace

CsvReader::CsvReader(QIODevice* device, qsizetype maxRecordBytes)
    : m_device(device), m_maxRecordBytes(maxRecordBytes) {
    m_record.reserve(1024);
}

qsizetype CsvReader::fieldCount() const {
    splitTo(-1);
    return qsizetype(m_ends.size());
}

// Splits on demand, up to the field asked for; -1 splits the whole line. m_lineLength is -1 once
// nothing is left to split, which is also so for records from nextAnyRecord(). The line a,b, gives
// starts 0, 2, 4 and ends 1, 3, 4, the last field being empty.
void CsvReader::splitTo(qsizetype index) const {
    while (m_lineLength >= 0 && (index < 0 || qsizetype(m_ends.size()) <= index)) {
        const char* from = m_data + m_splitFrom;
        const void* comma = std::memchr(from, ',', size_t(m_lineLength - m_splitFrom));
        m_starts.push_back(m_splitFrom);
        if (!comma) {
            m_ends.push_back(m_lineLength);
            m_lineLength = -1;
            break;
        }
        const qsizetype at = static_cast<const char*>(comma) - m_data;
        m_ends.push_back(at);
        m_splitFrom = at + 1;
    }
}

QByteArrayView CsvReader::field(qsizetype index) const {
    if (index < 0)
        return {};
    splitTo(index);
    if (index >= qsizetype(m_ends.size()))
        return {};
    const qsizetype start = m_starts[size_t(index)];
    return QByteArrayView(m_data + start, m_ends[size_t(index)] - start);
}

bool CsvReader::fill() {
    if (m_ended)
        return false;
    m_chunk.resize(chunkBytes);
    qint64 got = m_device->read(m_chunk.data(), chunkBytes);
    // The byte-order mark is looked for in whole: a device may hand out
    // fewer bytes than asked.
    while (!m_started && got > 0 && got < 3) {
        const qint64 more = m_device->read(m_chunk.data() + got, chunkBytes - got);
        if (more <= 0) {
            got = more < 0 ? more : got;
            break;
        }
        got += more;
    }
    if (got < 0) {
        m_chunk.clear();
        m_ended = true;
        return fail(QStringLiteral("%1 行目のあたりで読み取りに失敗しました: %2")
                        .arg(m_line)
                        .arg(m_device->errorString()));
    }
    m_chunk.resize(got);
    m_position = 0;
    // Makes nextPlainLine() search for a quote again, since the position it remembers belonged to
    // the replaced chunk.
    m_quoteFrom = 0;
    if (!m_started) {
        m_started = true;
        if (m_chunk.startsWith("\xEF\xBB\xBF"))
            m_position = 3;
    }
    if (got == 0)
        m_ended = true;
    return got > 0;
}

void CsvReader::dropLineEnd() {
    // CRLF ends a line as LF does; the carriage returns go with it.
    const qsizetype fieldStart = m_ends.empty() ? 0 : m_ends.back();
    // Stops at the current field's start, so a quoted carriage return that ends the field before
    // is kept.
    while (m_record.size() > fieldStart && m_record.back() == '\r')
        m_record.chop(1);
}

// Fields lie back to back in m_record without separators: "a,b",c is stored as a,bc with ends 3
// and 4, each field starting where the one before ends.
void CsvReader::endField() {
    m_starts.push_back(m_ends.empty() ? 0 : m_ends.back());
    m_ends.push_back(m_record.size());
}

bool CsvReader::fail(const QString& message) {
    if (m_error.isEmpty())
        m_error = message;
    m_ended = true;
    return false;
}

bool CsvReader::next() {
    m_starts.clear();
    m_ends.clear();
    m_lineLength = -1;
    if (!m_error.isEmpty())
        return false;
    // Most lines of large files hold no quote: those are split in place,
    // a memchr at a time, without copying a byte.
    while (m_position < m_chunk.size() || fill()) {
        // False without an error means that the line was not consumed, so nextAnyRecord() reads it
        // again from its first byte.
        if (!nextPlainLine())
            return m_error.isEmpty() && nextAnyRecord();
        if (m_lineLength >= 0)
            return true;
    }
    return nextAnyRecord();
}

bool CsvReader::nextPlainLine() {
    const char* begin = m_chunk.constData() + m_position;
    const char* chunkEnd = m_chunk.constData() + m_chunk.size();
    // The next quote of the chunk, looked for once and not at every line.
    if (m_quoteFrom <= m_position) {
        const void* quote = std::memchr(begin, '"', size_t(chunkEnd - begin));
        m_nextQuote =
            quote ? static_cast<const char*>(quote) - m_chunk.constData() : m_chunk.size();
        // With a quote at 100 this is 101: lines starting at 100 or before reuse the quote found,
        // and one starting later searches again.
        m_quoteFrom = m_nextQuote + 1;
    }
    const char* limit = m_chunk.constData() + m_nextQuote;
    const void* found = std::memchr(begin, '\n', size_t(limit - begin));
    if (!found)
        return false; // a quote, or the chunk's end, before the line's end
    const char* lineEnd = static_cast<const char*>(found);
    m_recordLine = m_line++;
    m_position = lineEnd + 1 - m_chunk.constData();
    const char* end = lineEnd;
    while (end > begin && end[-1] == '\r')
        --end;
    if (end == begin)
        return true; // a blank line: no record
    if (end - begin > m_maxRecordBytes)
        return fail(QStringLiteral("%1 行目からの行が長すぎます（%2 バイトまで）。")
                        .arg(m_recordLine)
                        .arg(m_maxRecordBytes));
    m_data = begin;
    m_splitFrom = 0;
    m_lineLength = end - begin;
    return true;
}

bool CsvReader::nextAnyRecord() {
    m_record.resize(0);
    m_starts.clear();
    m_ends.clear();
    if (!m_error.isEmpty())
        return false;
    State state = State::FieldStart;
    bool anyByte = false;
    m_recordLine = m_line;
    for (;;) {
        if (m_position >= m_chunk.size() && !fill()) {
            if (!m_error.isEmpty())
                return false;
            if (state == State::Quoted)
                return fail(QStringLiteral("%1 行目の引用符（\"）が閉じられていません。")
                                .arg(m_recordLine));
            if (!anyByte)
                return false;
            // After a closing quote, the line end's carriage returns were not appended, so one at
            // the end of m_record is quoted content and stays.
            if (state != State::QuoteInQuoted)
                dropLineEnd();
            // A last line of nothing but carriage returns is no record, while "" is a record with
            // one empty field.
            if (m_ends.empty() && m_record.isEmpty() && state != State::QuoteInQuoted)
                return false;
            endField();
            m_data = m_record.constData();
            return true;
        }
        const char* data = m_chunk.constData();
        const qsizetype size = m_chunk.size();
        while (m_position < size) {
            const char c = data[m_position++];
            anyByte = true;
            switch (state) {
            case State::FieldStart:
            case State::Plain:
                if (c == ',') {
                    endField();
                    state = State::FieldStart;
                } else if (c == '\n') {
                    ++m_line;
                    dropLineEnd();
                    if (m_ends.empty() && m_record.isEmpty()) {
                        // A blank line: no record.
                        anyByte = false;
                        state = State::FieldStart;
                        m_recordLine = m_line;
                        continue;
                    }
                    endField();
                    // Taken only when the record is complete, as appending can move the buffer.
                    m_data = m_record.constData();
                    return true;
                } else if (c == '"' && state == State::FieldStart) {
                    // A quote opens a quoted field only as the field's first byte; in ab"c it is
                    // kept as an ordinary character.
                    state = State::Quoted;
                } else {
                    m_record.append(c);
                    state = State::Plain;
                }
                break;
            case State::Quoted:
                if (c == '"')
                    state = State::QuoteInQuoted;
                else {
                    if (c == '\n')
                        ++m_line;
                    m_record.append(c);
                }
                break;
            case State::QuoteInQuoted:
                if (c == '"') {
                    // A doubled quote inside quotes stands for one: "a""b" reads as a"b.
                    m_record.append('"');
                    state = State::Quoted;
                } else if (c == ',') {
                    endField();
                    state = State::FieldStart;
                } else if (c == '\n') {
                    ++m_line;
                    endField();
                    m_data = m_record.constData();
                    return true;
                } else if (c != '\r') {
                    // Text after a closing quote: kept as written, as the
                    // programs that make such files mean it.
                    m_record.append(c);
                    state = State::Plain;
                }
                break;
            }
            // Checked as the bytes come in, so a quote that is never closed stops at the limit
            // instead of taking the rest of the input into memory.
            if (m_record.size() > m_maxRecordBytes)
                return fail(QStringLiteral("%1 行目からの行が長すぎます（%2 バイトまで）。")
                                .arg(m_recordLine)
                                .arg(m_maxRecordBytes));
        }
    }
}
