#include "settings/core/SettingsLayout.h"

#include "platform/core/Cp932.h"
#include "settings/core/SettingsError.h"
#include "settings/core/SettingsText.h"

#include <QtEndian>
#include <type_traits>
#include <variant>

namespace {

using OptionFields::Encoding;

// The file in order, part by part: the options as their table lists them,
// then the fixed parts. Both the writer and the reader walk it.
template <typename Visitor>
void option(const OptionFields::Field& field, SettingsImage& image, Visitor& v) {
    const OptionFields::Ref ref = field.ref(image.options);
    switch (field.encoding) {
    case Encoding::Text:
        return v.text(field.name, *std::get<QString*>(ref));
    case Encoding::Check:
        return v.optionCheck(field, image, *std::get<bool*>(ref));
    case Encoding::Flag:
        return v.flag(field.name, *std::get<bool*>(ref));
    case Encoding::Index:
        return v.index(field.name, *std::get<int*>(ref));
    case Encoding::Colour:
        return v.u32(field.name, *std::get<quint32*>(ref));
    }
}

// The options of parts `first` to `last`, in table order.
template <typename Visitor>
void options(SettingsImage& image, Visitor& v, int first, int last, int& part) {
    for (const OptionFields::Field& field : OptionFields::all()) {
        if (field.part < first || field.part > last)
            continue;
        if (field.part != part)
            v.part(part = field.part);
        option(field, image, v);
    }
}

template <typename Visitor> void walk(SettingsImage& image, Visitor& v) {
    int part = 0;
    options(image, v, 1, 6, part);

    v.part(7);
    PanelState& c = image.panel;
    v.i16("EntryMode", c.EntryMode);
    v.i32("HScroll1(0)", c.speed);
    v.i32("HScroll1(1)", c.scrollWait);
    v.check("frmCtl.Check2", c.lateNight);
    v.check("frmCtl.Check4", c.preview);
    v.i32("frmCtl.Left", c.left);
    v.i32("frmCtl.Top", c.top);

    v.part(8);
    v.i32("Form1.Left", image.board.left);
    v.i32("Form1.Top", image.board.top);

    v.part(9);
    v.bytes("CustomColors", image.customColors);

    v.part(10);
    v.cellCount();

    v.part(11);
    for (auto& cell : image.cells) {
        v.i16("Shift", cell.Shift);
        v.i16("ZeroMode", cell.ZeroMode);
        v.i16("FillZero", cell.FillZero);
    }

    // Blocks added after the original layout, each a part of its own.
    options(image, v, SettingsLayout::firstAddedPart, SettingsLayout::lastPart, part);
}

// The length of the longest start of CP932 `bytes` within `limit` that
// does not split a two-byte character.
qsizetype wholeCharactersWithin(const QByteArray& bytes, qsizetype limit) {
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype step = Cp932::isLeadByte(uchar(bytes[at])) ? 2 : 1;
        if (at + step > limit)
            break;
        at += step;
    }
    return at;
}

template <typename T> void putLittle(QByteArray& out, T value) {
    const T little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

class Writer {
public:
    QByteArray out;
    std::array<int, SettingsLayout::lastPart + 1> offsets{};

    void part(int n) { offsets[size_t(n)] = int(out.size()); }
    void optionCheck(const OptionFields::Field& field, SettingsImage&, bool value) {
        check(field.name, value);
    }
    void flag(const char* name, bool value) { i16(name, value ? -1 : 0); }
    void index(const char* name, int value) { i16(name, static_cast<int16_t>(value)); }
    void check(const char* name, bool value) { i16(name, value ? 1 : 0); }
    void i16(const char*, int16_t value) { putLittle(out, value); }
    void i32(const char*, int32_t value) { putLittle(out, value); }
    void u32(const char*, uint32_t value) { putLittle(out, value); }
    // A text the file cannot keep (the options window refuses one before it
    // gets here) is written empty rather than with its characters replaced.
    // One too long for the count ends before the character that would not fit.
    void text(const char*, const QString& value) {
        QByteArray bytes = SettingsText::encode(value).value_or(QByteArray());
        if (bytes.size() > SettingsText::maxBytes)
            bytes.truncate(wholeCharactersWithin(bytes, SettingsText::maxBytes));
        putLittle(out, static_cast<int16_t>(bytes.size()));
        out.append(bytes);
    }
    void bytes(const char*, const CustomColors& table) {
        out.append(reinterpret_cast<const char*>(table.data()), qsizetype(table.size()));
    }
    void cellCount() { putLittle(out, static_cast<int16_t>(SettingsImage::cellCount)); }
};

class Reader {
public:
    explicit Reader(const QByteArray& bytes) : m_bytes(bytes) {}

    std::optional<SettingsLayout::ReadError> error;

    // A file may end where a block added later begins (it was written
    // before that block existed): the rest keeps the values it had.
    void part(int n) {
        if (n >= SettingsLayout::firstAddedPart && !error && m_at == m_bytes.size())
            m_ended = true;
    }
    // The control panel's boxes count as ticked only when stored as 1.
    void check(const char* name, bool& value) {
        int16_t stored = 0;
        if (number(name, stored))
            value = stored == 1;
    }
    void i16(const char* name, int16_t& value) { number(name, value); }
    void i32(const char* name, int32_t& value) { number(name, value); }
    void u32(const char* name, uint32_t& value) { number(name, value); }
    void text(const char* name, QString& value) {
        int16_t length = 0;
        if (!number(name, length))
            return;
        if (length < 0) {
            fail(name, QStringLiteral("文字列の長さ (%1) が正しくありません。").arg(length));
            return;
        }
        if (const char* data = take(name, length))
            value = SettingsText::decode(QByteArrayView(data, length));
    }
    void bytes(const char* name, CustomColors& table) {
        if (const char* data = take(name, qsizetype(table.size())))
            std::copy(data, data + table.size(), table.begin());
    }
    void cellCount() {
        int16_t ignored = 0; // always 40 when written; the formats that follow are 40
        number("cell count", ignored);
    }

    void optionCheck(const OptionFields::Field& field, SettingsImage& image, bool& value) {
        int16_t stored = 0;
        if (!number(field.name, stored))
            return;
        value = stored != 0;
        if (stored != 0 && stored != 1 && !image.invalidCheck)
            image.invalidCheck = SettingsImage::InvalidCheck{&field, stored};
    }
    // Any value but 0 selects the button.
    void flag(const char* name, bool& value) {
        int16_t stored = 0;
        if (number(name, stored))
            value = stored != 0;
    }
    void index(const char* name, int& value) {
        int16_t stored = 0;
        if (number(name, stored))
            value = stored;
    }

private:
    template <typename T> bool number(const char* name, T& value) {
        const char* data = take(name, sizeof(T));
        if (!data)
            return false;
        value = qFromLittleEndian<T>(data);
        return true;
    }
    const char* take(const char* name, qsizetype count) {
        if (error || m_ended)
            return nullptr;
        if (m_bytes.size() - m_at < count) {
            fail(name, QStringLiteral("ファイルにこれ以上データがありません。"));
            return nullptr;
        }
        const char* data = m_bytes.constData() + m_at;
        m_at += count;
        return data;
    }
    void fail(const char* name, const QString& description) {
        error = SettingsLayout::ReadError{SettingsError::EndOfFile, description,
                                          QString::fromLatin1(name)};
    }

    const QByteArray& m_bytes;
    qsizetype m_at = 0;
    bool m_ended = false;
};

} // namespace

namespace SettingsLayout {

// The walk takes the image by reference for the reader; the writer walks a
// copy (its texts are shared, not copied).
QByteArray write(const SettingsImage& image) {
    SettingsImage walked = image;
    Writer writer;
    walk(walked, writer);
    return writer.out;
}

std::optional<ReadError> read(const QByteArray& bytes, SettingsImage& image) {
    image.invalidCheck.reset();
    Reader reader(bytes);
    walk(image, reader);
    return reader.error;
}

int partOffset(const SettingsImage& image, int part) {
    SettingsImage walked = image;
    Writer writer;
    walk(walked, writer);
    return writer.offsets.at(size_t(part));
}

} // namespace SettingsLayout
