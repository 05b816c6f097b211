/*
 * Converts the settings records to a little-endian byte image and back, with one template, walk,
 * setting the field order for both directions. walk calls a visitor for each field: Writer appends
 * the value to its buffer, Reader takes the same number of bytes from its current position and
 * stores them in the record. The image carries no tags or names, so a field's place depends solely
 * on the sizes before it. Reader keeps its first error and ignores later visits, so walk needs no
 * checks of its own.
 */
#include "settings/SettingsLayout.h"

#include "platform/Cp932.h"

#include <QtEndian>
#include <type_traits>

namespace {

constexpr int endOfFileCode = 62;

// The file in order, part by part: the one place that says what follows
// what. Both the writer and the reader walk it.
template <typename Records, typename Visitor> void walk(Records& r, Visitor& v) {
    // Records is const under Writer and mutable under Reader, so these auto& references fit both.
    // The name strings matter to Reader alone, for its error report.
    v.part(1);
    auto& f = r.option.folder;
    v.text("Text2(0)", f.Text2_0);
    v.text("Text2(1)", f.Text2_1);

    v.part(2);
    auto& p = r.option.panel;
    v.i16("Check1", p.Check1);
    v.u32("Command5(0)", p.Command5_0);
    v.u32("Command5(1)", p.Command5_1);
    v.u32("Command5(2)", p.Command5_2);
    v.i16("Combo2", p.Combo2);
    v.i16("Check2", p.Check2);
    v.i16("Option3(0)", p.Option3_0);
    v.i16("Option3(1)", p.Option3_1);
    // The indices are out of numeric order on purpose: OptionFields pairs 7 with 6, 3 with 2 and 4
    // with 5. Sorting them would keep the file size but swap the meanings unnoticed.
    v.i16("Option3(7)", p.Option3_7);
    v.i16("Option3(6)", p.Option3_6);
    v.i16("Option3(3)", p.Option3_3);
    v.i16("Option3(2)", p.Option3_2);
    v.i16("Option3(4)", p.Option3_4);
    v.i16("Option3(5)", p.Option3_5);
    v.text("txtSelectPanel(0)", p.txtSelectPanel_0);
    v.text("txtSelectPanel(1)", p.txtSelectPanel_1);
    v.text("txtSelectPanel(2)", p.txtSelectPanel_2);

    v.part(3);
    auto& d = r.option.digit;
    v.u32("Command8(0)", d.Command8_0);
    v.u32("Command8(1)", d.Command8_1);
    v.u32("Command8(2)", d.Command8_2);
    v.i16("Check3(0)", d.Check3_0);
    v.i16("Combo4(0)", d.Combo4_0);
    v.i16("Check3(4)", d.Check3_4);
    v.i16("Check3(1)", d.Check3_1);
    v.i16("Combo4(1)", d.Combo4_1);
    v.i16("Check3(2)", d.Check3_2);
    v.i16("Combo4(2)", d.Combo4_2);
    // The column list comes before its cell list.
    v.i16("Check3(3)", d.Check3_3);
    v.i16("Combo4(4)", d.Combo4_4);
    v.i16("Combo4(3)", d.Combo4_3);

    v.part(4);
    auto& s = r.option.stopName;
    v.u32("Command9(0)", s.Command9_0);
    v.u32("Command9(1)", s.Command9_1);
    v.i16("Combo3", s.Combo3);
    v.i16("Check4", s.Check4);
    v.i16("Combo6", s.Combo6);
    v.u32("Command9(2)", s.Command9_2);
    v.i16("Combo5", s.Combo5);
    v.i16("Check5", s.Check5);

    v.part(5);
    auto& o = r.option.sound;
    v.text("txtSelectSound(0)", o.txtSelectSound_0);
    v.text("txtSelectSound(1)", o.txtSelectSound_1);
    v.i16("Option2(0)", o.Option2_0);
    v.i16("Option2(1)", o.Option2_1);
    v.i16("Option6(0)", o.Option6_0);
    v.i16("Option6(1)", o.Option6_1);
    v.text("txtSelectSound(7)", o.txtSelectSound_7);
    v.i16("Combo1", o.Combo1);
    v.text("txtSelectSound(8)", o.txtSelectSound_8);
    v.text("txtSelectSound(9)", o.txtSelectSound_9);
    v.text("txtSelectSound(10)", o.txtSelectSound_10);
    v.i16("Option2(2)", o.Option2_2);
    v.i16("Option2(3)", o.Option2_3);
    v.i16("Option7(0)", o.Option7_0);
    v.i16("Option7(1)", o.Option7_1);
    v.text("txtSelectSound(3)", o.txtSelectSound_3);
    v.text("txtSelectSound(4)", o.txtSelectSound_4);
    v.text("txtSelectSound(5)", o.txtSelectSound_5);
    v.text("txtSelectSound(6)", o.txtSelectSound_6);

    v.part(6);
    auto& w = r.option.preview;
    v.i16("chkUseSeiriPrev", w.chkUseSeiriPrev);
    v.text("txtSeiriPlgDir", w.txtSeiriPlgDir);
    v.i16("Option4(0)", w.Option4_0);
    v.i16("Option4(1)", w.Option4_1);
    v.i16("Option4(2)", w.Option4_2);
    v.text("Label10", w.Label10);

    v.part(7);
    auto& c = r.ctrl;
    v.i16("EntryMode", c.EntryMode);
    v.i32("HScroll1(0)", c.HScroll1_0);
    v.i32("HScroll1(1)", c.HScroll1_1);
    v.i16("frmCtl.Check2", c.Check2);
    v.i16("frmCtl.Check4", c.Check4);
    v.i32("frmCtl.Left", c.left);
    v.i32("frmCtl.Top", c.top);

    v.part(8);
    v.i32("Form1.Left", r.form.left);
    v.i32("Form1.Top", r.form.top);

    v.part(9);
    // A raw table with no length prefix; its 68 bytes are copied as they are, without byte
    // swapping.
    v.bytes("CustomColors", r.customColors);

    v.part(10);
    v.cellCount();

    v.part(11);
    // 40 cells of three Int16 make 240 bytes. With empty texts this part starts at 248, which
    // gives the 488 of emptyFileBytes.
    for (auto& cell : r.cells) {
        v.i16("Shift", cell.Shift);
        v.i16("ZeroMode", cell.ZeroMode);
        v.i16("FillZero", cell.FillZero);
    }
}

// The argument's type sets the width in the file: an int16_t of -1 becomes FF FF, a uint32_t
// 0x00C0FFC0 becomes C0 FF C0 00.
template <typename T> void putLittle(QByteArray& out, T value) {
    const T little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

class Writer {
public:
    QByteArray out;
    // Indexed by the 1-based part number, so slot 0 stays unused.
    std::array<int, 12> offsets{};

    // Must run before the part's first field is appended, as the current buffer size is the part's
    // offset.
    void part(int n) { offsets[size_t(n)] = int(out.size()); }
    void i16(const char*, int16_t value) { putLittle(out, value); }
    void i32(const char*, int32_t value) { putLittle(out, value); }
    void u32(const char*, uint32_t value) { putLittle(out, value); }
    void text(const char*, const QString& value) {
        // The cap of 32767 bytes keeps the Int16 count from turning negative, which Reader
        // rejects. It counts encoded bytes, not characters.
        const QByteArray bytes = Cp932::encodeLossy(value).left(0x7FFF);
        putLittle(out, static_cast<int16_t>(bytes.size()));
        out.append(bytes);
    }
    void bytes(const char*, const std::array<uint8_t, 68>& table) {
        out.append(reinterpret_cast<const char*>(table.data()), qsizetype(table.size()));
    }
    void cellCount() { putLittle(out, static_cast<int16_t>(SettingsRecords::cellCount)); }
};

class Reader {
public:
    explicit Reader(const QByteArray& bytes) : m_bytes(bytes) {}

    std::optional<SettingsLayout::ReadError> error;

    void part(int) {}
    void i16(const char* name, int16_t& value) { number(name, value); }
    void i32(const char* name, int32_t& value) { number(name, value); }
    void u32(const char* name, uint32_t& value) { number(name, value); }
    void text(const char* name, QString& value) {
        int16_t length = 0;
        if (!number(name, length))
            return;
        // The count is signed in the file; a negative one would move the position backwards in
        // take.
        if (length < 0) {
            fail(name, QStringLiteral("文字列の長さ (%1) が正しくありません。").arg(length));
            return;
        }
        // Runs for a length of 0 too, so an empty text in the file replaces the old value.
        if (const char* data = take(name, length))
            value = Cp932::decode(QByteArrayView(data, length));
    }
    void bytes(const char* name, std::array<uint8_t, 68>& table) {
        if (const char* data = take(name, qsizetype(table.size())))
            std::copy(data, data + table.size(), table.begin());
    }
    // Consumes the two bytes so that the cells after them line up; walk visits the whole fixed
    // array whatever the number says.
    void cellCount() {
        int16_t ignored = 0; // always 40 when written; the formats that follow are 40
        number("cell count", ignored);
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
        // Once a read has failed, nothing more is consumed or stored, so the first error survives
        // and later fields keep their values.
        if (error)
            return nullptr;
        // With 2 bytes left an Int16 still fits (2 < 2 is false), while an Int32 fails and leaves
        // both the position and its target unchanged.
        if (m_bytes.size() - m_at < count) {
            fail(name, QStringLiteral("ファイルにこれ以上データがありません。"));
            return nullptr;
        }
        const char* data = m_bytes.constData() + m_at;
        m_at += count;
        return data;
    }
    void fail(const char* name, const QString& description) {
        error = SettingsLayout::ReadError{endOfFileCode, description, QString::fromLatin1(name)};
    }

    // A reference, not a copy: the byte array must outlive the Reader.
    const QByteArray& m_bytes;
    qsizetype m_at = 0;
};

} // namespace

namespace SettingsLayout {

QByteArray write(const SettingsRecords& records) {
    Writer writer;
    walk(records, writer);
    return writer.out;
}

// Bytes after the last cell are not looked at, so a longer file is no error here.
std::optional<ReadError> read(const QByteArray& bytes, SettingsRecords& records) {
    Reader reader(bytes);
    walk(records, reader);
    return reader.error;
}

int partOffset(const SettingsRecords& records, int part) {
    Writer writer;
    walk(records, writer);
    // Offsets shift with the text lengths, hence the full write: with empty texts part 2 starts at
    // 4 and part 3 at 44. at() throws for a part above 11.
    return writer.offsets.at(size_t(part));
}

} // namespace SettingsLayout
