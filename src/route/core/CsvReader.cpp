#include "route/core/CsvReader.h"

namespace {

constexpr qint64 chunkBytes = 256 * 1024;

} // namespace

CsvReader::CsvReader(QIODevice* device, qsizetype maxRecordBytes)
    : m_device(device), m_maxRecordBytes(maxRecordBytes) {
    m_record.reserve(1024);
}

QByteArrayView CsvReader::field(qsizetype index) const {
    if (index < 0 || index >= fieldCount())
        return {};
    const qsizetype start = index == 0 ? 0 : m_ends[size_t(index - 1)];
    return QByteArrayView(m_record).sliced(start, m_ends[size_t(index)] - start);
}

bool CsvReader::fill() {
    if (m_ended)
        return false;
    m_chunk.resize(chunkBytes);
    const qint64 got = m_device->read(m_chunk.data(), chunkBytes);
    if (got < 0) {
        m_chunk.clear();
        m_ended = true;
        return fail(QStringLiteral("%1 行目のあたりで読み取りに失敗しました: %2")
                        .arg(m_line)
                        .arg(m_device->errorString()));
    }
    m_chunk.resize(got);
    m_position = 0;
    if (!m_started) {
        m_started = true;
        if (m_chunk.startsWith("\xEF\xBB\xBF"))
            m_position = 3;
    }
    if (got == 0)
        m_ended = true;
    return got > 0;
}

void CsvReader::endField() {
    m_ends.push_back(m_record.size());
}

bool CsvReader::fail(const QString& message) {
    if (m_error.isEmpty())
        m_error = message;
    m_ended = true;
    return false;
}

bool CsvReader::next() {
    m_record.resize(0);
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
            endField();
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
                    if (m_ends.empty() && m_record.isEmpty() && state == State::FieldStart) {
                        // A blank line: no record.
                        anyByte = false;
                        m_recordLine = m_line;
                        continue;
                    }
                    endField();
                    return true;
                } else if (c == '\r') {
                    // Dropped: CRLF ends a line as LF does.
                } else if (c == '"' && state == State::FieldStart) {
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
                    m_record.append('"');
                    state = State::Quoted;
                } else if (c == ',') {
                    endField();
                    state = State::FieldStart;
                } else if (c == '\n') {
                    ++m_line;
                    endField();
                    return true;
                } else if (c != '\r') {
                    // Text after a closing quote: kept as written, as the
                    // programs that make such files mean it.
                    m_record.append(c);
                    state = State::Plain;
                }
                break;
            }
            if (m_record.size() > m_maxRecordBytes)
                return fail(QStringLiteral("%1 行目からの行が長すぎます（%2 バイトまで）。")
                                .arg(m_recordLine)
                                .arg(m_maxRecordBytes));
        }
    }
}
