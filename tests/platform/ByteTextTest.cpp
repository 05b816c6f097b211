/*
 * Checks the CP932 conversion and the functions that measure and cut text by its bytes, where
 * ASCII and half-width kana take one byte and full-width characters two. Tables of cases feed the
 * round trip and the cuts; refused text, damaged bytes and lengths have tests of their own. The
 * expected bytes are written out, so encoding and decoding are held against fixed values and not
 * merely against each other.
 */
#include "platform/core/ByteText.h"
#include "platform/core/Cp932.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

struct CodecCase {
    const char* name;
    QString text;
    QByteArray bytes;
};

class Cp932RoundTrip : public ::testing::TestWithParam<CodecCase> {};

TEST_P(Cp932RoundTrip, EncodesAndDecodes) {
    const CodecCase& c = GetParam();
    const std::optional<QByteArray> encoded = Cp932::encode(c.text);
    // Reading an empty optional is undefined, so the test stops here if the text was refused.
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(*encoded, c.bytes);
    EXPECT_EQ(Cp932::decode(c.bytes), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Cp932RoundTrip,
    ::testing::Values(CodecCase{"Ascii", QStringLiteral("AB1"), QByteArray("AB1")},
                      CodecCase{"Empty", QString(), QByteArray()},
                      CodecCase{"Station", QStringLiteral("駅"), QByteArray("\x89\x77")},
                      // The trail byte of 表 is 0x5C, the backslash of ASCII.
                      CodecCase{"TrailIsBackslash", QStringLiteral("表"), QByteArray("\x95\x5C")},
                      // CP932 maps 0x8160 to the full-width tilde, not the wave dash.
                      CodecCase{"FullWidthTilde", QString(QChar(0xFF5E)), QByteArray("\x81\x60")},
                      CodecCase{"HalfWidthKana", QStringLiteral("ｱ"), QByteArray("\xB1")}),
    CaseName());

// The emoji is one code point but two UTF-16 units in a QString. The error names the whole code
// point, and the lossy form writes a single ? for the pair and carries on with the A.
TEST(Cp932, TextWithoutCp932FormIsRefusedWithTheCharacterNamed) {
    QString error;
    EXPECT_FALSE(Cp932::encode(QStringLiteral("駅😀"), &error).has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("U+1F600"))) << error.toStdString();
    EXPECT_EQ(Cp932::encodeLossy(QStringLiteral("駅😀A")), QByteArray("\x89\x77?A"));
}

TEST(Cp932, BrokenBytesDecodeToReplacementCharacters) {
    // A lead byte at the end of the data has no trail byte and becomes one U+FFFD.
    EXPECT_EQ(Cp932::decode(QByteArray("A\x89")), QStringLiteral("A\uFFFD"));
    // 0x81 0x20 is no character: the lead byte is replaced, the space kept.
    EXPECT_EQ(Cp932::decode(QByteArray("\x81 B")), QStringLiteral("\uFFFD B"));
}

TEST(ByteText, ByteLengthCountsFullWidthAsTwo) {
    EXPECT_EQ(ByteText::byteLength(QString()), 0);
    EXPECT_EQ(ByteText::byteLength(QStringLiteral("ABC")), 3);
    EXPECT_EQ(ByteText::byteLength(QStringLiteral("駅前")), 4);
    EXPECT_EQ(ByteText::byteLength(QStringLiteral("JR駅")), 4);
    EXPECT_EQ(ByteText::byteLength(QStringLiteral("ｱｲ")), 2);
}

// Both start and count are in bytes, and start counts from 1.
struct MidCase {
    const char* name;
    QString text;
    int start;
    int count;
    QString expected;
};

class ByteMid : public ::testing::TestWithParam<MidCase> {};

// In 駅前広場 the characters fill bytes 1-2, 3-4, 5-6 and 7-8, so start 5 with count 2 gives 広. In
// A駅B, 駅 fills bytes 2-3: a cut of bytes 3-4 drops its second half and returns B. A start of 0 is
// taken as 1, and a cut running past the end returns what is there.
TEST_P(ByteMid, CutsByBytes) {
    const MidCase& c = GetParam();
    EXPECT_EQ(ByteText::byteMid(c.text, c.start, c.count), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, ByteMid,
    ::testing::Values(
        MidCase{"FirstUnit", QStringLiteral("駅前広場"), 1, 2, QStringLiteral("駅")},
        MidCase{"ThirdUnit", QStringLiteral("駅前広場"), 5, 2, QStringLiteral("広")},
        MidCase{"PastTheEnd", QStringLiteral("駅前"), 5, 2, QString()},
        MidCase{"PartlyPastTheEnd", QStringLiteral("駅前A"), 5, 2, QStringLiteral("A")},
        MidCase{"AsciiPair", QStringLiteral("ABC"), 2, 2, QStringLiteral("BC")},
        MidCase{"ZeroCount", QStringLiteral("ABC"), 1, 0, QString()},
        MidCase{"StartBelowOne", QStringLiteral("ABC"), 0, 1, QStringLiteral("A")},
        // A cut through a two-byte character drops that half.
        MidCase{"SplitsLeadAtEnd", QStringLiteral("A駅"), 1, 2, QStringLiteral("A")},
        MidCase{"SplitsTrailAtStart", QStringLiteral("A駅B"), 3, 2, QStringLiteral("B")},
        // Boundaries come from the start: 表's trail 0x5C is no character.
        MidCase{"TrailByteNotAscii", QStringLiteral("表"), 2, 1, QString()},
        MidCase{"OddLengthLastByte", QStringLiteral("駅前A"), 5, 2, QStringLiteral("A")}),
    CaseName());

} // namespace
