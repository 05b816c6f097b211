#include "platform/core/Cp932.h"

#include <QList>
#include <cerrno>
#include <cstdint>
#include <iconv.h>

namespace {

// One converter per direction and thread: iconv descriptors carry shift state
// and are not safe to share, and opening one costs more than a short name.
class Converter {
public:
    Converter(const char* to, const char* from) : m_iconv(iconv_open(to, from)) {}
    ~Converter() {
        if (valid())
            iconv_close(m_iconv);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return m_iconv != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can. Returns errno of the stop (0 when all input
    // was used) and advances `in` / `inLeft` past what was converted.
    int convert(char*& in, size_t& inLeft, QByteArray& out) {
        iconv(m_iconv, nullptr, nullptr, nullptr, nullptr);
        char buffer[1024];
        while (inLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            const size_t rc = iconv(m_iconv, &in, &inLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<qsizetype>(dst - buffer));
            if (rc == static_cast<size_t>(-1) && errno != E2BIG)
                return errno;
        }
        return 0;
    }

private:
    iconv_t m_iconv;
};

Converter& toCp932() {
    thread_local Converter converter("CP932", "UTF-8");
    return converter;
}

Converter& fromCp932() {
    thread_local Converter converter("UTF-8", "CP932");
    return converter;
}

// Length in bytes of the UTF-8 sequence that starts with `lead`.
int utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    return 4;
}

// Encodes `text`; each character without a CP932 form is either replaced by
// '?' (when `lossy`) or ends the conversion, reported through `bad`.
bool encodeUtf8(const QString& text, QByteArray& out, bool lossy, QString* bad) {
    QByteArray utf8 = text.toUtf8();
    char* in = utf8.data();
    size_t inLeft = static_cast<size_t>(utf8.size());
    Converter& cv = toCp932();
    if (!cv.valid())
        return false;
    while (inLeft > 0) {
        if (cv.convert(in, inLeft, out) == 0)
            break;
        const int skip = std::min<int>(utf8SequenceLength(static_cast<unsigned char>(*in)),
                                       static_cast<int>(inLeft));
        if (!lossy) {
            if (bad)
                *bad = QString::fromUtf8(in, skip);
            return false;
        }
        out.append('?');
        in += skip;
        inLeft -= static_cast<size_t>(skip);
    }
    return true;
}

// Decoding names is on the path of every fare-file load, so it goes through a
// table instead of a converter call per name. The table is filled once from
// the system's own CP932 converter, so both always agree.
struct DecodeTable {
    static constexpr int firstTrail = 0x40;
    static constexpr int trailCount = 0xFC - firstTrail + 1;
    static constexpr int leadCount = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);

    char16_t single[256] = {};
    // Only real lead and trail bytes have a row (1-based; 0 for no lead byte)
    // and column, which keeps the table small enough to stay in cache.
    uint8_t leadRow[256] = {};
    char16_t pairs[leadCount][trailCount] = {};

    static bool isTrail(unsigned char byte) {
        return byte >= firstTrail && byte < firstTrail + trailCount;
    }
};

char16_t decodeOne(const char* bytes, size_t size) {
    Converter& cv = fromCp932();
    if (!cv.valid())
        return 0;
    char* in = const_cast<char*>(bytes);
    size_t inLeft = size;
    QByteArray utf8;
    if (cv.convert(in, inLeft, utf8) != 0)
        return 0;
    const QString text = QString::fromUtf8(utf8);
    return text.size() == 1 ? text[0].unicode() : 0;
}

const DecodeTable& decodeTable() {
    static const DecodeTable* table = [] {
        auto* t = new DecodeTable;
        for (int byte = 1; byte < 256; ++byte) {
            if (Cp932::isLeadByte(static_cast<unsigned char>(byte)))
                continue;
            const char one = static_cast<char>(byte);
            t->single[byte] = decodeOne(&one, 1);
        }
        int row = 0;
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!Cp932::isLeadByte(static_cast<unsigned char>(lead)))
                continue;
            t->leadRow[lead] = static_cast<uint8_t>(row + 1);
            for (int trail = DecodeTable::firstTrail; trail <= 0xFC; ++trail) {
                const char two[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                t->pairs[row][trail - DecodeTable::firstTrail] = decodeOne(two, 2);
            }
            ++row;
        }
        return t;
    }();
    return *table;
}

} // namespace

namespace Cp932 {

std::optional<QByteArray> encode(const QString& text, QString* error) {
    QByteArray out;
    QString bad;
    if (encodeUtf8(text, out, false, &bad))
        return out;
    if (error) {
        if (bad.isEmpty()) {
            *error = QStringLiteral("文字コード CP932 への変換を開始できません");
        } else {
            const uint code = bad.toUcs4().value(0);
            const QString hex = QString::number(code, 16).toUpper().rightJustified(4, u'0');
            *error = QStringLiteral("「%1」(U+%2) は CP932 で表せない文字です").arg(bad, hex);
        }
    }
    return std::nullopt;
}

QByteArray encodeLossy(const QString& text) {
    QByteArray out;
    encodeUtf8(text, out, true, nullptr);
    return out;
}

QString decode(QByteArrayView bytes) {
    QString text;
    decodeInto(bytes, text);
    return text;
}

void decodeInto(QByteArrayView bytes, QString& text) {
    const DecodeTable& table = decodeTable();
    const auto* const first = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = first + bytes.size();
    // A lead byte takes its trail byte with it when one follows; an
    // unassigned pair is still one character, shown as U+FFFD.
    const auto takesPair = [&table, end](const unsigned char* at) {
        return table.leadRow[*at] != 0 && at + 1 < end && DecodeTable::isTrail(at[1]);
    };
    // Count first, so that a reload of the same route finds each name's
    // string already the right size and writes into it in place.
    qsizetype length = 0;
    for (const unsigned char* at = first; at < end; at += takesPair(at) ? 2 : 1)
        ++length;
    if (text.size() != length)
        text.resize(length);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    for (const unsigned char* at = first; at < end;) {
        const unsigned char byte = *at;
        char16_t c;
        if (byte < 0x80) {
            c = byte; // ASCII is the same in CP932
            ++at;
        } else if (takesPair(at)) {
            c = table.pairs[table.leadRow[byte] - 1][at[1] - DecodeTable::firstTrail];
            at += 2;
        } else {
            c = table.single[byte];
            ++at;
        }
        *out++ = c != 0 || byte == 0 ? c : char16_t(QChar::ReplacementCharacter);
    }
}

} // namespace Cp932
