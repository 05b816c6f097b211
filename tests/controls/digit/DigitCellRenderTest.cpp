#include "controls/digit/ui/DigitCell.h"
#include "support/CellImage.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

// What a cell does after its rules are set: assigns `value` (unless unset)
// and shows it under the rules, or then lights or blanks every segment.
enum class Segments { Shown, AllLit, AllUnlit };

// ' ' in `seen` is a position showing only its unlit "8"; '_' a position where
// nothing is drawn at all.
struct RenderCase {
    const char* name;
    std::optional<QVariant> value;
    int digitCount;
    int sizeClass;
    int faceStyle;
    int zeroRule;
    int zeroFill;
    int shift;
    Segments segments;
    const char* seen;
};

void PrintTo(const RenderCase& c, std::ostream* os) {
    *os << c.name;
}

// The count comes first: the zero fill and the shift are limited by it.
void apply(DigitCell& cell, const RenderCase& c) {
    cell.setDigitCount(c.digitCount);
    cell.setSizeClass(c.sizeClass);
    cell.setFaceStyle(c.faceStyle);
    cell.setZeroRule(c.zeroRule);
    cell.setZeroFill(c.zeroFill);
    cell.setShift(c.shift);
    if (c.value)
        cell.setValue(*c.value);
    if (c.segments != Segments::Shown)
        cell.showAllSegments(c.segments == Segments::AllLit);
}

class DigitCellRender : public ::testing::TestWithParam<RenderCase> {};

TEST_P(DigitCellRender, ShowsTheLitCharactersPositionByPosition) {
    DigitCell cell;
    apply(cell, GetParam());
    EXPECT_EQ(CellImage::read(cell).toStdString(), GetParam().seen);
}

QVariant text(const char* s) {
    return QString::fromUtf8(s);
}

const std::optional<QVariant> unset;

// {name, value, digitCount, sizeClass, faceStyle, zeroRule, zeroFill, shift, segments, seen}
const RenderCase renderCases[] = {
    {"NewCellShowsOnlyBackground", unset, 4, 0, 0, 0, 0, 0, Segments::Shown, "____"},
    {"ZeroRule0NumberZeroIsBlank", 0, 4, 0, 0, 0, 0, 0, Segments::Shown, "    "},
    {"ZeroRule0TextZeroIsBlank", text("0"), 4, 0, 0, 0, 0, 0, Segments::Shown, "    "},
    {"ZeroRule0TextDoubleZeroIsBlank", text("00"), 4, 0, 0, 0, 0, 0, Segments::Shown, "    "},
    {"ZeroRule0EmptyIsBlank", QString(), 4, 0, 0, 0, 0, 0, Segments::Shown, "    "},
    {"Value120RightAligned", 120, 4, 0, 0, 0, 0, 0, Segments::Shown, " 120"},
    {"ZeroRule1ZeroShowsZero", 0, 4, 0, 0, 1, 0, 0, Segments::Shown, "   0"},
    {"ZeroRule1EmptyShowsZero", QString(), 4, 0, 0, 1, 0, 0, Segments::Shown, "   0"},
    {"ZeroRule1MinusOneStays", -1, 4, 0, 0, 1, 0, 0, Segments::Shown, "  -1"},
    {"ZeroRule2MinusOneShowsZero", -1, 4, 0, 0, 2, 0, 0, Segments::Shown, "   0"},
    {"ZeroRule2ZeroIsBlank", 0, 4, 0, 0, 2, 0, 0, Segments::Shown, "    "},
    {"ZeroRule3MinusOneShowsZero", -1, 4, 0, 0, 3, 0, 0, Segments::Shown, "   0"},
    {"ZeroRule3ZeroShowsZero", 0, 4, 0, 0, 3, 0, 0, Segments::Shown, "   0"},
    {"ZeroRule3EmptyShowsZero", QString(), 4, 0, 0, 3, 0, 0, Segments::Shown, "   0"},
    {"ZeroFill3Five", 5, 4, 0, 0, 0, 3, 0, Segments::Shown, " 005"},
    {"ZeroFill3ZeroUnderZeroRule0IsBlank", 0, 4, 0, 0, 0, 3, 0, Segments::Shown, "    "},
    {"ZeroFill3ZeroUnderZeroRule1", 0, 4, 0, 0, 1, 3, 0, Segments::Shown, " 000"},
    {"Shift1MovesLeft", 5, 4, 0, 0, 0, 0, 1, Segments::Shown, "  5 "},
    {"LongValueLosesLeftDigits", 12345, 4, 0, 0, 0, 0, 0, Segments::Shown, "2345"},
    {"TextThatIsNoNumber", text("AB"), 4, 0, 0, 0, 0, 0, Segments::Shown, "  Ab"},
    {"MinusSignAlone", text("-"), 4, 0, 0, 0, 0, 0, Segments::Shown, "   -"},
    {"ResetLitLightsAll", unset, 4, 0, 0, 0, 3, 1, Segments::AllLit, "8888"},
    {"ResetUnlitBlanksAll", 1234, 4, 0, 0, 0, 0, 0, Segments::AllUnlit, "    "},
    {"FaceB", 1234, 4, 0, 1, 0, 0, 0, Segments::Shown, "1234"},
    {"FaceC", 5678, 4, 0, 2, 0, 0, 0, Segments::Shown, "5678"},
    {"UnknownStyleIsFaceA", 9012, 4, 0, 9, 0, 0, 0, Segments::Shown, "9012"},
    {"Size1", 3456, 4, 1, 0, 0, 0, 0, Segments::Shown, "3456"},
    {"Size2", 7890, 4, 2, 0, 0, 0, 0, Segments::Shown, "7890"},
    {"Size3", 2468, 4, 3, 0, 0, 0, 0, Segments::Shown, "2468"},
    {"TwoDigitClockCell", 39, 2, 0, 0, 0, 0, 0, Segments::Shown, "39"},
    {"FifteenDigits", text("123456789012345"), 15, 0, 0, 0, 0, 0, Segments::Shown,
     "123456789012345"},
    {"FifteenDigitsShortValue", 7, 15, 0, 0, 0, 0, 0, Segments::Shown, "              7"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DigitCellRender, ::testing::ValuesIn(renderCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Every face at every size class: the lit "8"s cover exactly the unlit ones,
// and a lit value puts no ink where the unlit "8"s have none.
struct LookCase {
    int style;
    int size;
};

class DigitCellLook : public ::testing::TestWithParam<LookCase> {
protected:
    void SetUp() override {
        m_cell.setFaceStyle(GetParam().style);
        m_cell.setSizeClass(GetParam().size);
    }
    DigitCell m_cell;
};

int inkDistance(QRgb pixel, const QColor& background) {
    return std::abs(qRed(pixel) - background.red()) + std::abs(qGreen(pixel) - background.green()) +
           std::abs(qBlue(pixel) - background.blue());
}

// Pixels where the unlit-only face shows background but `lit` shows ink.
int strayLitPixels(const QImage& unlit, const QImage& lit, const QColor& background) {
    int stray = 0;
    for (int y = 0; y < unlit.height(); ++y) {
        for (int x = 0; x < unlit.width(); ++x) {
            if (inkDistance(unlit.pixel(x, y), background) < 4 &&
                inkDistance(lit.pixel(x, y), background) >= 12)
                ++stray;
        }
    }
    return stray;
}

TEST_P(DigitCellLook, LitCharactersFallExactlyOnTheUnlitEights) {
    // Strong contrast, so the faintest edge of an unlit "8" counts as ink.
    m_cell.setBackColor(0x000000);
    m_cell.setUnlitColor(0xFFFFFF);
    const QColor background = CellImage::colors(m_cell).background;
    m_cell.showAllSegments(false);
    const QImage unlit = CellImage::render(m_cell);
    m_cell.showAllSegments(true);
    EXPECT_EQ(CellImage::read(m_cell).toStdString(), "8888");
    EXPECT_EQ(strayLitPixels(unlit, CellImage::render(m_cell), background), 0);
    m_cell.setValue(QStringLiteral("AB-7"));
    EXPECT_EQ(strayLitPixels(unlit, CellImage::render(m_cell), background), 0);
}

TEST_P(DigitCellLook, StaysReadableAtPixelRatioTwo) {
    m_cell.setValue(1234);
    EXPECT_EQ(CellImage::read(m_cell, 2.0).toStdString(), "1234");
}

// A face drawn for the device's own ratio has edges one device pixel wide;
// a scaled-up face would blur them over two. Count the pixels that are
// none of the three colours (edge blends) per pixel of ink.
double blendedPerInk(const QImage& image, const SevenSegmentReader::Colors& colors) {
    int blended = 0;
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (inkDistance(p, colors.background) < 6)
                continue;
            ++ink;
            if (inkDistance(p, colors.unlit) >= 6 && inkDistance(p, colors.lit) >= 6)
                ++blended;
        }
    }
    return ink == 0 ? 1.0 : double(blended) / ink;
}

TEST_P(DigitCellLook, IsSharperAtPixelRatioTwoThanScaledUp) {
    m_cell.setValue(1234);
    const auto colors = CellImage::colors(m_cell);
    const double atOne = blendedPerInk(CellImage::render(m_cell, 1.0), colors);
    const double atTwo = blendedPerInk(CellImage::render(m_cell, 2.0), colors);
    EXPECT_LT(atTwo, atOne * 0.75) << "at 1: " << atOne << ", at 2: " << atTwo;
}

const LookCase lookCases[] = {
    {0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1}, {2, 2}, {2, 3},
};

INSTANTIATE_TEST_SUITE_P(FacesAndSizes, DigitCellLook, ::testing::ValuesIn(lookCases),
                         [](const auto& info) {
                             return "Style" + std::to_string(info.param.style) + "Size" +
                                    std::to_string(info.param.size);
                         });

TEST(DigitCellFaces, TheThreeFacesLookDifferent) {
    QImage images[3];
    for (int style = 0; style < 3; ++style) {
        DigitCell cell;
        cell.setFaceStyle(style);
        cell.showAllSegments(true);
        images[style] = CellImage::render(cell);
    }
    EXPECT_NE(images[0], images[1]);
    EXPECT_NE(images[0], images[2]);
    EXPECT_NE(images[1], images[2]);
}

// A cell drawn in one face and then given another draws exactly as a cell
// made with the other: the face matched for its first drawing does not stay.
TEST(DigitCellFaces, AChangedFaceDrawsAsANewCellOfThatFace) {
    DigitCell changed;
    changed.showAllSegments(true);
    CellImage::render(changed);
    for (const int style : {1, 2, 0}) {
        changed.setFaceStyle(style);
        DigitCell fresh;
        fresh.setFaceStyle(style);
        fresh.showAllSegments(true);
        EXPECT_EQ(CellImage::render(changed), CellImage::render(fresh)) << "style " << style;
    }
}

} // namespace
