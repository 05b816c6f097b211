#include "board/core/BoardViewFile.h"
#include "board/core/BoardZoom.h"
#include "board/ui/BoardLayout.h"
#include "board/ui/BoardWindow.h"
#include "board/ui/PanelPicture.h"
#include "controls/digit/ui/DigitCell.h"
#include "controls/stopname/ui/StopNameSign.h"
#include "support/CaseName.h"
#include "support/CellImage.h"
#include "support/TempDir.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QSize design(621, 330);

// The steps are 1, 1.5, 2 and 3, numbered from 0. Each call returns whether the step changed, so
// zooming past either end gives false and leaves the scale alone.
TEST(BoardZoom, StepsStopAtTheirEnds) {
    BoardZoom zoom;
    EXPECT_FALSE(zoom.zoomOut());
    EXPECT_TRUE(zoom.zoomIn());
    EXPECT_DOUBLE_EQ(zoom.scale(), 1.5);
    EXPECT_TRUE(zoom.zoomIn());
    EXPECT_TRUE(zoom.zoomIn());
    EXPECT_DOUBLE_EQ(zoom.scale(), 3.0);
    EXPECT_FALSE(zoom.zoomIn());
    EXPECT_TRUE(zoom.reset());
    EXPECT_DOUBLE_EQ(zoom.scale(), 1.0);
}

TEST(BoardZoom, NeighbouringCellsStillTouchAtOneAndAHalf) {
    const QRect left = BoardZoom::scaled(QRect(0, 0, 13, 20), 1.5);
    const QRect right = BoardZoom::scaled(QRect(13, 0, 13, 20), 1.5);
    // One cell would be 19.5 pixels wide. Rounding each width by itself gives 20 + 20 = 40, one
    // too many; rounding the edges instead gives both cells the same border and 39 in all.
    EXPECT_EQ(left.right() + 1, right.left());
    EXPECT_EQ(left.width() + right.width(), 39);
}

struct FitCase {
    std::string name;
    QSize screen;
    double scale;
    QPoint origin;
};

class BoardFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(BoardFit, LargestSizeThatFitsCentred) {
    const FitCase& c = GetParam();
    const double scale = BoardZoom::fitScale(design, c.screen);
    EXPECT_NEAR(scale, c.scale, 1e-3);
    EXPECT_EQ(BoardZoom::centred(design, scale, c.screen), c.origin);
    const QSize drawn = BoardZoom::scaled(design, scale);
    EXPECT_LE(drawn.width(), c.screen.width());
    EXPECT_LE(drawn.height(), c.screen.height());
}

// The smaller of the two ratios decides. On 1920 x 1080 that is 1920 / 621 = 3.092, so the board
// is 1020 high and the 60 rows left over put its top at 30; on 3440 x 1440 it is 2710 wide, which
// leaves 365 on the left.
INSTANTIATE_TEST_SUITE_P(
    Screens, BoardFit,
    ::testing::Values(FitCase{"FullHdIsWidthBound", {1920, 1080}, 1920.0 / 621, {0, 30}},
                      FitCase{"PortraitIsWidthBound", {1080, 1920}, 1080.0 / 621, {0, 673}},
                      FitCase{"UltraWideIsHeightBound", {3440, 1440}, 1440.0 / 330, {365, 0}}),
    CaseName());

class BoardAtTwice : public ::testing::Test {
protected:
    void SetUp() override {
        board.setView({2, false, false});
        board.show();
    }
    BoardWindow board;
};

TEST_F(BoardAtTwice, WindowAndControlsAreTwiceTheirDesign) {
    EXPECT_EQ(board.size(), QSize(1242, 660));
    EXPECT_EQ(board.cell(40).geometry(), BoardZoom::scaled(BoardLayout::cellRect(40), 2.0));
    EXPECT_EQ(board.stopNameSign().geometry(), BoardZoom::scaled(BoardLayout::stopNameRect(), 2.0));
    EXPECT_EQ(board.ticketLabel(1).geometry(), BoardZoom::scaled(BoardLayout::labelRect(1), 2.0));
    const int labelPixels = board.ticketLabel(40).font().pixelSize();
    // Back to x1 everything is where the design puts it.
    board.setView({0, false, false});
    EXPECT_EQ(board.size(), design);
    EXPECT_EQ(board.cell(40).geometry(), BoardLayout::cellRect(40));
    EXPECT_EQ(labelPixels, 2 * board.ticketLabel(40).font().pixelSize());
    EXPECT_GT(labelPixels, 0);
}

TEST_F(BoardAtTwice, CellsReadBackAsTheirValues) {
    const QStringList values = {QStringLiteral("170"), QStringLiteral("1234"), QStringLiteral("8"),
                                QStringLiteral("90")};
    for (int i = 0; i < values.size(); ++i) {
        DigitCell& cell = board.cell(i + 1);
        cell.setZeroRule(1);
        cell.setValue(values[i]);
        const SevenSegmentReader reader(CellImage::render(cell), CellImage::colors(cell));
        EXPECT_EQ(reader.read(4, 26), values[i].rightJustified(4, QLatin1Char(' ')))
            << "cell " << i + 1;
    }
}

TEST_F(BoardAtTwice, SignDotsStayDotsOnTwiceTheirPitch) {
    StopNameSign& sign = board.stopNameSign();
    sign.showName(QStringLiteral("駅前"));
    const QImage shown = sign.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(864, 112));
    const QImage& strip = sign.strip();
    // Every shown pixel is the strip pixel it covers: a 2 x 2 dot at a
    // 3 px pitch becomes a 4 x 4 dot at a 6 px pitch, gaps stay gaps.
    int dots = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const int sy = y / 2 + 1; // the strip sits one pixel above the frame
            if (sy >= strip.height())
                continue;
            ASSERT_EQ(shown.pixel(x, y), strip.pixel(x / 2, sy)) << x << "," << y;
        }
    }
    const QRgb back = strip.pixel(0, 0);
    for (int y = 0; y + 1 < strip.height(); ++y) {
        for (int x = 0; x + 2 < strip.width(); ++x) {
            if (strip.pixel(x, y) != back && strip.pixel(x, y + 1) != back &&
                strip.pixel(x + 1, y) != back && strip.pixel(x + 2, y) == back) {
                ++dots;
                // A dot's right column at x1 is 2 shown columns; its gap too.
                EXPECT_NE(shown.pixel(2 * x + 3, 2 * (y - 1)), back);
                EXPECT_EQ(shown.pixel(2 * x + 4, 2 * (y - 1)), back);
                EXPECT_EQ(shown.pixel(2 * x + 5, 2 * (y - 1)), back);
            }
        }
    }
    EXPECT_GT(dots, 20);
}

TEST_F(BoardAtTwice, BuiltInPanelIsDrawnAtTheSizeAndAUserPanelScaledSmoothly) {
    const QImage sharp = board.grab().toImage();
    ASSERT_EQ(sharp.size(), QSize(1242, 660));
    // The built-in picture comes from its drawing at x2, not an enlarged x1.
    const QImage atTwice = PanelPicture::draw(2.0);
    const QImage enlarged = PanelPicture::draw(1.0).scaled(atTwice.size());
    EXPECT_NE(atTwice, enlarged);
    // A spot below the last row of cells, which ends at 530 at this size, so the panel itself is
    // seen.
    EXPECT_EQ(sharp.pixel(600, 640), atTwice.pixel(600, 640));

    QImage user(100, 50, QImage::Format_RGB32);
    user.fill(Qt::red);
    board.setPanelPicture(user);
    const QImage withUser = board.grab().toImage();
    EXPECT_EQ(QColor(withUser.pixel(190, 90)), QColor(Qt::red));  // inside 200 x 100
    EXPECT_NE(QColor(withUser.pixel(210, 110)), QColor(Qt::red)); // the grey beyond it
}

TEST(BoardFullScreen, CentresTheBoardAtTheLargestFittingSizeOnBlack) {
    BoardWindow board;
    board.show();
    board.setView({1, true, false});
    QTest::qWait(50);
    const QSize screen = board.screen()->geometry().size();
    EXPECT_EQ(board.size(), screen);
    const double fit = BoardZoom::fitScale(design, screen);
    EXPECT_DOUBLE_EQ(board.shownScale(), fit);
    const QPoint origin = BoardZoom::centred(design, fit, screen);
    EXPECT_EQ(board.shownOrigin(), origin);
    EXPECT_EQ(board.cell(1).geometry(), BoardZoom::scaled(BoardLayout::cellRect(1), fit, origin));
    const QImage shown = board.grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(0, 0)), QColor(Qt::black));
    EXPECT_EQ(QColor(shown.pixel(screen.width() - 1, screen.height() - 1)), QColor(Qt::black));
    // Leaving full screen goes back to the chosen step.
    board.setView({1, false, false});
    EXPECT_EQ(board.size(), BoardZoom::scaled(design, 1.5));
}

// The offscreen screen is 800 pixels wide, where x1.5 (932 x 495) does not fit:
// the keys offer no size beyond the design size there. Stepping through the
// sizes on a larger screen is seen under a window manager (tests/desktop).
TEST(BoardKeys, CtrlPlusMinusZeroF11EscAndCtrlTChangeTheView) {
    BoardWindow board;
    board.show();
    board.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&board));
    ASSERT_LT(board.screen()->availableGeometry().width(), 932);
    int changes = 0;
    QObject::connect(&board, &BoardWindow::viewChanged, [&changes] { ++changes; });
    QTest::keyClick(&board, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(&board, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(board.view().step, 0);
    EXPECT_EQ(board.size(), design);
    EXPECT_EQ(changes, 0);
    // A size kept from a larger screen is not shrunk by "+", only by "-".
    board.setView({2, false, false});
    QTest::keyClick(&board, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(board.view().step, 2);
    QTest::keyClick(&board, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(board.view().step, 0);
    QTest::keyClick(&board, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(board.view().alwaysOnTop);
    EXPECT_TRUE(board.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(board.isVisible());
    QTest::keyClick(&board, Qt::Key_F11);
    EXPECT_TRUE(board.view().fullScreen);
    QTest::keyClick(&board, Qt::Key_Escape);
    EXPECT_FALSE(board.view().fullScreen);
    // In a window Esc does nothing.
    QTest::keyClick(&board, Qt::Key_Escape);
    EXPECT_FALSE(board.view().fullScreen);
    EXPECT_EQ(changes, 4);
}

TEST(BoardViewFile, KeepsTheViewBesideTheSettings) {
    const TempDir dir;
    const QString file = dir.filePath(QStringLiteral("new/fareboard.conf"));
    // Neither the file nor its folder exists yet: loading gives the default view, and saving has
    // to make the folder.
    EXPECT_EQ(BoardViewFile::load(file), BoardView{});
    ASSERT_TRUE(BoardViewFile::save(file, {3, true, true}));
    EXPECT_EQ(BoardViewFile::load(file), (BoardView{3, true, true}));
}

} // namespace

// The window's shape at every size offered: the rounded outline drawn whole
// at that size, as a region, pixel for pixel (the mask is made from the
// corners alone).
class BoardShape : public ::testing::TestWithParam<int> {};

QRegion wholeOutline(QSize size, double scale) {
    QBitmap mask(size);
    mask.fill(Qt::color0);
    QPainter p(&mask);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::color1);
    p.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 1.5 * scale, 1.5 * scale);
    p.end();
    return QRegion(mask);
}

TEST_P(BoardShape, IsTheRoundedOutlineDrawnWhole) {
    const int step = GetParam();
    BoardWindow board;
    board.setView({step, false, false});
    const double scale = BoardZoom::steps[size_t(step)];
    ASSERT_EQ(board.size(), BoardZoom::scaled(design, scale));
    const QRegion expected = wholeOutline(board.size(), scale);
    EXPECT_EQ(board.mask(), expected);
    // At x1 the corners' 1.5-pixel arcs leave every pixel centre inside.
    const bool cut = scale > 1.0;
    EXPECT_EQ(!expected.contains(QPoint(0, 0)), cut);
    EXPECT_EQ(!expected.contains(QPoint(board.width() - 1, board.height() - 1)), cut);
    EXPECT_TRUE(expected.contains(QPoint(board.width() / 2, 0)));
}

INSTANTIATE_TEST_SUITE_P(Steps, BoardShape, ::testing::Range(0, int(BoardZoom::steps.size())));
