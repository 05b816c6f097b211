#include "controls/digit/ui/DigitCell.h"
#include "support/CellImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// ' ' below is a position showing only its unlit "8"; '_' a position where
// nothing is drawn at all.
struct RenderCase {
    const char* name;
    std::function<void(DigitCell&)> setup;
    const char* seen;
};

void PrintTo(const RenderCase& c, std::ostream* os) {
    *os << c.name;
}

class M_DegitRender : public ::testing::TestWithParam<RenderCase> {};

TEST_P(M_DegitRender, ShowsTheLitCharactersPositionByPosition) {
    DigitCell cell;
    GetParam().setup(cell);
    EXPECT_EQ(CellImage::read(cell).toStdString(), GetParam().seen);
}

void value(DigitCell& cell, const QVariant& v) {
    cell.setValue(v);
}

const RenderCase renderCases[] = {
    {"NewCellShowsOnlyBackground", [](DigitCell&) {}, "____"},
    {"ZeroMode0NumberZeroIsBlank", [](DigitCell& c) { value(c, 0); }, "    "},
    {"ZeroMode0TextZeroIsBlank", [](DigitCell& c) { value(c, QStringLiteral("0")); }, "    "},
    {"ZeroMode0TextDoubleZeroIsBlank", [](DigitCell& c) { value(c, QStringLiteral("00")); },
     "    "},
    {"ZeroMode0EmptyIsBlank", [](DigitCell& c) { value(c, QString()); }, "    "},
    {"Value120RightAligned", [](DigitCell& c) { value(c, 120); }, " 120"},
    {"ZeroMode1ZeroShowsZero",
     [](DigitCell& c) {
         c.setZeroRule(1);
         value(c, 0);
     },
     "   0"},
    {"ZeroMode1EmptyShowsZero",
     [](DigitCell& c) {
         c.setZeroRule(1);
         value(c, QString());
     },
     "   0"},
    {"ZeroMode1MinusOneStays",
     [](DigitCell& c) {
         c.setZeroRule(1);
         value(c, -1);
     },
     "  -1"},
    {"ZeroMode2MinusOneShowsZero",
     [](DigitCell& c) {
         c.setZeroRule(2);
         value(c, -1);
     },
     "   0"},
    {"ZeroMode2ZeroIsBlank",
     [](DigitCell& c) {
         c.setZeroRule(2);
         value(c, 0);
     },
     "    "},
    {"ZeroMode3MinusOneShowsZero",
     [](DigitCell& c) {
         c.setZeroRule(3);
         value(c, -1);
     },
     "   0"},
    {"ZeroMode3ZeroShowsZero",
     [](DigitCell& c) {
         c.setZeroRule(3);
         value(c, 0);
     },
     "   0"},
    {"ZeroMode3EmptyShowsZero",
     [](DigitCell& c) {
         c.setZeroRule(3);
         value(c, QString());
     },
     "   0"},
    {"FillZero3Five",
     [](DigitCell& c) {
         c.setZeroFill(3);
         value(c, 5);
     },
     " 005"},
    {"FillZero3ZeroUnderZeroMode0IsBlank",
     [](DigitCell& c) {
         c.setZeroFill(3);
         value(c, 0);
     },
     "    "},
    {"FillZero3ZeroUnderZeroMode1",
     [](DigitCell& c) {
         c.setZeroFill(3);
         c.setZeroRule(1);
         value(c, 0);
     },
     " 000"},
    {"Shift1MovesLeft",
     [](DigitCell& c) {
         c.setShift(1);
         value(c, 5);
     },
     "  5 "},
    {"LongValueLosesLeftDigits", [](DigitCell& c) { value(c, 12345); }, "2345"},
    {"TextThatIsNoNumber", [](DigitCell& c) { value(c, QStringLiteral("AB")); }, "  Ab"},
    {"MinusSignAlone", [](DigitCell& c) { value(c, QStringLiteral("-")); }, "   -"},
    {"ResetLitLightsAll",
     [](DigitCell& c) {
         c.setZeroFill(3);
         c.setShift(1);
         c.showAllSegments(true);
     },
     "8888"},
    {"ResetUnlitBlanksAll",
     [](DigitCell& c) {
         value(c, 1234);
         c.showAllSegments(false);
     },
     "    "},
    {"FaceB",
     [](DigitCell& c) {
         c.setFaceStyle(1);
         value(c, 1234);
     },
     "1234"},
    {"FaceC",
     [](DigitCell& c) {
         c.setFaceStyle(2);
         value(c, 5678);
     },
     "5678"},
    {"UnknownStyleIsFaceA",
     [](DigitCell& c) {
         c.setFaceStyle(9);
         value(c, 9012);
     },
     "9012"},
    {"Size1",
     [](DigitCell& c) {
         c.setSizeClass(1);
         value(c, 3456);
     },
     "3456"},
    {"Size2",
     [](DigitCell& c) {
         c.setSizeClass(2);
         value(c, 7890);
     },
     "7890"},
    {"Size3",
     [](DigitCell& c) {
         c.setSizeClass(3);
         value(c, 2468);
     },
     "2468"},
    {"Keta2ClockCell",
     [](DigitCell& c) {
         c.setDigitCount(2);
         value(c, 39);
     },
     "39"},
    {"Keta15",
     [](DigitCell& c) {
         c.setDigitCount(15);
         value(c, QStringLiteral("123456789012345"));
     },
     "123456789012345"},
    {"Keta15ShortValue",
     [](DigitCell& c) {
         c.setDigitCount(15);
         value(c, 7);
     },
     "              7"},
};

INSTANTIATE_TEST_SUITE_P(Cases, M_DegitRender, ::testing::ValuesIn(renderCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Every face at every size class: the lit "8"s cover exactly the unlit ones,
// and a lit value puts no ink where the unlit "8"s have none.
struct LookCase {
    int style;
    int size;
};

class M_DegitLook : public ::testing::TestWithParam<LookCase> {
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

TEST_P(M_DegitLook, LitCharactersFallExactlyOnTheUnlitEights) {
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

TEST_P(M_DegitLook, StaysReadableAtPixelRatioTwo) {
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

TEST_P(M_DegitLook, IsSharperAtPixelRatioTwoThanScaledUp) {
    m_cell.setValue(1234);
    const auto colors = CellImage::colors(m_cell);
    const double atOne = blendedPerInk(CellImage::render(m_cell, 1.0), colors);
    const double atTwo = blendedPerInk(CellImage::render(m_cell, 2.0), colors);
    EXPECT_LT(atTwo, atOne * 0.75) << "at 1: " << atOne << ", at 2: " << atTwo;
}

const LookCase lookCases[] = {
    {0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1}, {2, 2}, {2, 3},
};

INSTANTIATE_TEST_SUITE_P(FacesAndSizes, M_DegitLook, ::testing::ValuesIn(lookCases),
                         [](const auto& info) {
                             return "Style" + std::to_string(info.param.style) + "Size" +
                                    std::to_string(info.param.size);
                         });

TEST(M_DegitFaces, TheThreeFacesLookDifferent) {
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

} // namespace
