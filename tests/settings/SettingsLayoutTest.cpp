/*
 * Checks the byte layout of the settings file. SettingsLayout::write turns a SettingsImage into
 * bytes, and read fills an image the caller already holds, returning an error only when it has to
 * stop; an assertion that read is false therefore means success. Numbers are little-endian, and a
 * text is a 2-byte length followed by its CP932 bytes, so a non-empty text moves everything after
 * it. The tests pin sizes and offsets, round trips, files that end where an added block begins,
 * and files that are damaged.
 */
#include "settings/core/SettingsLayout.h"
#include "platform/core/Cp932.h"
#include "support/CaseName.h"
#include "support/QtPrinters.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Records with a value in every field that differs from a fresh record.
SettingsImage filled() {
    // Several values sit where a wrong width, sign or count would show: cells[39] is the last of
    // 40 cells, customColors[67] lies at the end of its 68-byte part, and panel.left is negative.
    // The texts push later parts away from the offsets of an empty image, so tests using this
    // image must ask partOffset where a part begins.
    SettingsImage r;
    r.options.folders.fareData = QStringLiteral("/data/運賃");
    r.options.ticketNumbers.colors[1] = 0xC0FFC0;
    r.options.ticketNumbers.scheme = 11;
    r.options.panelPictures.userPanel[0] = true;
    r.options.panelPictures.files[2] = QStringLiteral("on2.jpg");
    r.options.infoDigits.column = 149;
    r.options.infoDigits.dataColumn.cell = 39;
    r.options.stopName.tsugiwaColor = 0x79B9FF;
    r.options.sounds.step.columnSounds[2] = QStringLiteral("三.wav");
    r.options.sounds.broadcast.asynchronous = true;
    r.options.ticket.fixedDate = QStringLiteral("2024/05/03");
    r.panel.speed = 2000;
    r.panel.left = -15;
    r.board.top = 4500;
    r.customColors[0] = 0xFF;
    r.customColors[67] = 0x5A;
    r.cells[39] = {3, 2, 4};
    return r;
}

TEST(SettingsLayout, EmptyTextsGiveThe512ByteFileWithItsPartOffsets) {
    const SettingsImage empty;
    // Without texts the parts have fixed sizes: the last one starts at 504 and holds four 2-byte
    // values, which gives 512.
    EXPECT_EQ(SettingsLayout::write(empty).size(), SettingsLayout::emptyFileBytes);
    // The eleven original parts, then the stop request, terminal and chroma
    // key, then English.
    const int offsets[] = {0, 4, 44, 76, 98, 136, 148, 170, 178, 246, 248, 488, 504};
    // Parts are numbered from 1, the array from 0. Neighbouring offsets give a part's size: part
    // 11 runs from 248 to 488, which is 40 cells of three 2-byte fields.
    for (int part = 1; part <= 13; ++part)
        EXPECT_EQ(SettingsLayout::partOffset(empty, part), offsets[part - 1]) << "part " << part;
}

// The block added after the cells' formats: each field at its place.
TEST(SettingsLayout, TheStopRequestBlockFollowsTheCells) {
    SettingsImage r;
    r.options.stopRequest.chime = true;
    r.options.stopRequest.chimeFile = QStringLiteral("a.wav");
    r.options.stopRequest.announce = true;
    r.options.terminalPrefix = true;
    r.options.chromaKey.on = true;
    r.options.chromaKey.color = 0x00FF00;
    r.options.chromaKey.unlitSegments = 2;
    const QByteArray bytes = SettingsLayout::write(r);
    EXPECT_EQ(bytes.size(), SettingsLayout::emptyFileBytes + 5);
    // The other texts are empty, so the block starts at 488. The colour 0x00FF00 is stored low
    // byte first as 00 FF 00 00. The literal is split before a.wav because \x00a would be taken as
    // one hex escape, and the length is passed explicitly because the data contains zero bytes.
    EXPECT_EQ(bytes.mid(488, 21), QByteArray("\x01\x00\x05\x00"
                                             "a.wav"
                                             "\x01\x00\x01\x00\x01\x00"
                                             "\x00\xFF\x00\x00\x02\x00",
                                             4 + 5 + 6 + 4 + 2));
}

// A file written before the block existed is 488 bytes: it reads whole, and
// the options of the block keep what they were.
TEST(SettingsLayout, AFileWithoutTheAddedBlockReadsWholeAndKeepsItsOptions) {
    SettingsImage old = filled();
    // The texts in filled() make this file longer than one without texts, so the cut is computed
    // for this image.
    const QByteArray bytes = SettingsLayout::write(old).left(
        SettingsLayout::partOffset(old, SettingsLayout::firstAddedPart));
    SettingsImage back;
    // Set before the read, so that their survival shows read leaving the fields of an absent block
    // alone instead of resetting them.
    back.options.stopRequest.chime = true;
    back.options.chromaKey.color = 0x123456;
    ASSERT_FALSE(SettingsLayout::read(bytes, back));
    EXPECT_EQ(back.cells[39].FillZero, 4);
    EXPECT_TRUE(back.options.stopRequest.chime);
    EXPECT_EQ(back.options.chromaKey.color, 0x123456u);
}

// The English block: four Int16 after the stop request's block.
TEST(SettingsLayout, TheEnglishBlockFollowsTheStopRequestBlock) {
    SettingsImage r;
    r.options.english = {true, true, 1, 9};
    const QByteArray bytes = SettingsLayout::write(r);
    EXPECT_EQ(bytes.size(), SettingsLayout::emptyFileBytes);
    // Taking the bytes from part 13 to the end also proves that nothing follows the block. A true
    // flag is stored as the 16-bit number 1.
    EXPECT_EQ(bytes.mid(SettingsLayout::partOffset(r, 13)),
              QByteArray("\x01\x00\x01\x00\x01\x00\x09\x00", 8));
    SettingsImage back;
    ASSERT_FALSE(SettingsLayout::read(bytes, back));
    EXPECT_TRUE(back.options.english.enabled);
    EXPECT_TRUE(back.options.english.labialM);
    // The stored numbers are 1 and 9, yet the hold time is 10, so callers must ask
    // signHoldSeconds() and not use the stored value as seconds.
    EXPECT_EQ(back.options.english.signHoldSeconds(), 10);
}

// A file written before the block ends where it begins: it reads whole,
// and the English fields keep what they held.
TEST(SettingsLayout, AFileFromBeforeTheEnglishBlockReadsWhole) {
    SettingsImage r;
    // This flag lies in the part that is cut away, so it must not turn up in the image read back,
    // while FillZero lies before the cut and must.
    r.options.english.enabled = true;
    r.cells[39].FillZero = 2;
    const int englishAt = SettingsLayout::partOffset(r, 13);
    const QByteArray old = SettingsLayout::write(r).left(englishAt);
    SettingsImage back;
    back.options.english.signSeconds = 4;
    EXPECT_FALSE(SettingsLayout::read(old, back));
    EXPECT_EQ(back.cells[39].FillZero, 2);
    EXPECT_FALSE(back.options.english.enabled);
    EXPECT_EQ(back.options.english.signSeconds, 4);
    // Cut inside the block, the file is damaged like any other cut.
    const auto error = SettingsLayout::read(SettingsLayout::write(r).left(englishAt + 3), back);
    ASSERT_TRUE(error.has_value());
    // Part 13 starts at 504 here, so 507 bytes hold its first 2-byte field and one byte of the
    // second, and the second is named. Only a file that ends exactly at the start of the block
    // counts as an older one.
    EXPECT_EQ(error->field, QStringLiteral("chkEnglishLabialM"));
}

TEST(SettingsLayout, EachTextAddsItsCp932ByteCount) {
    SettingsImage r;
    r.options.folders.broadcastData = QStringLiteral("放送"); // two full-width: 4 bytes
    r.options.sounds.broadcast.flagSounds[2] = QStringLiteral("a.wav");
    const QByteArray bytes = SettingsLayout::write(r);
    EXPECT_EQ(bytes.size(), SettingsLayout::emptyFileBytes + 4 + 5);
    // The first folder is empty and takes just its length at bytes 0 and 1, so the second length
    // is at 2 and its text at 4. Part 2 then starts at 8 instead of 4; a.wav lies further on and
    // does not move it.
    EXPECT_EQ(bytes.mid(2, 2), QByteArray("\x04\x00", 2));
    EXPECT_EQ(bytes.mid(4, 4), Cp932::encodeLossy(QStringLiteral("放送")));
    EXPECT_EQ(SettingsLayout::partOffset(r, 2), 8);
}

TEST(SettingsLayout, FieldsSitWhereTheFileSaysInLittleEndian) {
    SettingsImage r;
    r.options.ticketNumbers.shown = true;
    r.options.ticketNumbers.colors[0] = 0xFFFFFF;
    r.options.infoDigits.column = 7; // the column list before the cell list
    r.options.infoDigits.dataColumn.cell = 9;
    r.panel.EntryMode = 1;
    const QByteArray bytes = SettingsLayout::write(r);
    EXPECT_EQ(bytes.mid(4, 2), QByteArray("\x01\x00", 2));
    // A colour takes four bytes, with the top one zero.
    EXPECT_EQ(bytes.mid(6, 4), QByteArray("\xFF\xFF\xFF\x00", 4));
    // Part 3 runs from 44 to 76, so these are its last four bytes: 7 for the column, then 9 for
    // the cell.
    EXPECT_EQ(bytes.mid(44 + 28, 4), QByteArray("\x07\x00\x09\x00", 4));
    EXPECT_EQ(bytes.mid(148, 2), QByteArray("\x01\x00", 2));
    EXPECT_EQ(bytes.mid(246, 2), QByteArray("\x28\x00", 2)); // the cell count, 40
}

TEST(SettingsLayout, ReadingWhatWasWrittenGivesTheRecordsBack) {
    const SettingsImage original = filled();
    SettingsImage back;
    ASSERT_FALSE(SettingsLayout::read(SettingsLayout::write(original), back));
    // Comparing the bytes covers every field that write stores. The single checks below are still
    // needed, since a field that write left out would be missing from both sides.
    EXPECT_EQ(SettingsLayout::write(back), SettingsLayout::write(original));
    EXPECT_EQ(back.options.folders.fareData, QStringLiteral("/data/運賃"));
    EXPECT_EQ(back.options.infoDigits.column, 149);
    EXPECT_EQ(back.panel.left, -15);
    EXPECT_EQ(back.customColors[67], 0x5A);
    EXPECT_EQ(back.cells[39].FillZero, 4);
    EXPECT_EQ(back.options.sounds.step.columnSounds[2], QStringLiteral("三.wav"));
}

TEST(SettingsLayout, AnotherCellCountStillReadsFortyFormats) {
    QByteArray bytes = SettingsLayout::write(filled());
    const int at = SettingsLayout::partOffset(filled(), 10);
    // The count is 40, or 28 00 in the file, so changing the low byte makes it 3. Reading must
    // still fill all 40 cells, because the number of formats does not depend on the stored count.
    bytes[at] = 3;
    SettingsImage back;
    ASSERT_FALSE(SettingsLayout::read(bytes, back));
    EXPECT_EQ(back.cells[39].Shift, 3);
    EXPECT_EQ(back.cells[39].ZeroMode, 2);
}

struct CutCase {
    const char* name;
    int keep; // bytes of the 504-byte file that are left
    // The field name the error must carry: the first field whose bytes are not all there.
    const char* stopsAt;
};

class SettingsShortFile : public ::testing::TestWithParam<CutCase> {};

// A cut-off file stops at its first missing field; what came before is read.
TEST_P(SettingsShortFile, StopsAtTheFirstMissingField) {
    const CutCase& c = GetParam();
    SettingsImage original;
    original.options.folders.fareData.clear();
    original.options.ticketNumbers.shown = true;
    original.panel.EntryMode = 1;
    SettingsImage back;
    // A marker in the last cell, which shows whether read got that far.
    back.cells[39].FillZero = 9;
    const auto error = SettingsLayout::read(SettingsLayout::write(original).left(c.keep), back);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->field, QString::fromLatin1(c.stopsAt));
    EXPECT_EQ(error->code, 62);
    EXPECT_FALSE(error->description.isEmpty());
    // The flag occupies bytes 4 and 5, so these longer cuts contain it whole, and it must be in
    // the image although read failed later.
    if (c.keep > 6) {
        EXPECT_TRUE(back.options.ticketNumbers.shown);
    }
    // The last cell's FillZero ends at byte 488, so even 487 bytes leave it one byte short and the
    // marker stays.
    if (c.keep < SettingsLayout::originalFileBytes) {
        EXPECT_EQ(back.cells[39].FillZero, 9); // never reached: keeps its value
    }
}

// The cuts fall inside or just before the named field. With 8 bytes, the flag at 4 is whole but
// the colour at 6 has only two of its four bytes; with 491, the chime flag at 488 is whole and its
// file name's length has one byte of two. A cut at 488 is not listed, because such a file reads
// without error.
INSTANTIATE_TEST_SUITE_P(Cuts, SettingsShortFile,
                         ::testing::Values(CutCase{"Nothing", 0, "Text2(0)"},
                                           CutCase{"HalfALength", 1, "Text2(0)"},
                                           CutCase{"InTheColours", 8, "Command5(0)"},
                                           CutCase{"BeforeTheControlPanel", 148, "EntryMode"},
                                           CutCase{"InTheCustomColors", 200, "CustomColors"},
                                           CutCase{"LastCell", 487, "FillZero"},
                                           CutCase{"InTheAddedBlock", 489, "chkStopChime"},
                                           CutCase{"InTheChimeFileLength", 491, "txtStopChime"},
                                           CutCase{"LastAddedField", 503, "cboUnlitSegments"}),
                         CaseName());

TEST(SettingsLayout, NegativeTextLengthIsRefused) {
    QByteArray bytes = SettingsLayout::write(SettingsImage{});
    // FF FF is -1 as a signed 16-bit length. It must end the read at the first text instead of
    // being taken as 65535.
    bytes[0] = '\xFF';
    bytes[1] = '\xFF';
    SettingsImage back;
    const auto error = SettingsLayout::read(bytes, back);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->field, QStringLiteral("Text2(0)"));
}

} // namespace
