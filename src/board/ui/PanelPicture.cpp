/*
 * Paints the panel as a QImage from filled shapes and text, in the unscaled coordinates that
 * BoardLayout gives. draw() scales the painter once, so the helpers work in design units and need
 * no scale of their own. The frame and board go down first because they cover the whole area; the
 * sign window, arrow, cells, marks and footer are laid over them. Each helper sets the pen, brush
 * and font it needs on the shared painter, since none of them restores what it changed. builtIn()
 * hands out one picture for the whole run, taken from the resource pixels when they fit and
 * otherwise from draw().
 */
#include "board/ui/PanelPicture.h"

#include "board/ui/BoardLayout.h"
#include "platform/ui/FaceMap.h"

#include <QPainter>
#include <QPainterPath>
#include <QResource>
#include <cstring>

namespace {

const QColor boardBlack(12, 12, 14);
const QColor frameWhite(236, 236, 232);
const QColor signGrey(96, 96, 100);
const QColor unlitCell(28, 10, 8);
const QColor unlitSegment(58, 24, 18);

// The size is in pixels, not points, so the text keeps its proportion to the shapes whatever the
// image's dpi, and the painter's scale enlarges both alike.
QFont gothic(int pixels, bool bold = true) {
    QFont font(FaceMap::family(QStringLiteral("ＭＳ ゴシック")));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void drawFrameAndBoard(QPainter& p, const QRect& all) {
    p.fillRect(all, QColor(192, 192, 192));
    p.setPen(Qt::NoPen);
    p.setBrush(frameWhite);
    p.drawRoundedRect(QRectF(all).adjusted(1, 1, -1, -1), 14, 14);
    p.setBrush(boardBlack);
    // The black shape covers the middle of the white one and leaves a white band 6 units wide (7 -
    // 1). Outside the rounded corners the grey fill stays visible.
    p.drawRoundedRect(QRectF(all).adjusted(7, 7, -7, -7), 10, 10);
}

// The white box with an arrow pointing at the sign, reading 次は.
void drawNextArrow(QPainter& p, const QRect& sign) {
    const int top = sign.top() + 6;
    const int bottom = sign.bottom() - 6;
    const int middle = (top + bottom) / 2;
    QPainterPath arrow;
    arrow.moveTo(22, top);
    arrow.lineTo(sign.left() - 26, top);
    // The tip stops 8 units left of the sign. The sign's border reaches 6 units out (5 of margin
    // and half of its 2-unit pen), so a gap of 2 remains.
    arrow.lineTo(sign.left() - 8, middle);
    arrow.lineTo(sign.left() - 26, bottom);
    arrow.lineTo(22, bottom);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(frameWhite);
    p.drawPath(arrow);
    p.setPen(boardBlack);
    p.setFont(gothic(22));
    // The text box starts at 22 and is sign.left() - 48 wide, so it ends at sign.left() - 26,
    // where the arrow head begins. The words are centred in the shaft, not in the whole arrow.
    p.drawText(QRect(22, top, sign.left() - 48, bottom - top), Qt::AlignCenter,
               QStringLiteral("次は"));
}

void drawSignWindow(QPainter& p, const QRect& sign) {
    p.setPen(QPen(QColor(150, 150, 154), 2));
    p.setBrush(signGrey);
    p.drawRoundedRect(QRectF(sign).adjusted(-5, -5, 5, 5), 4, 4);
}

// One unlit four-digit cell: every segment dark, the way a switched-off
// seven-segment board looks through its window.
void drawUnlitCell(QPainter& p, const QRect& cell) {
    p.fillRect(cell.adjusted(-1, -1, 1, 1), unlitCell);
    p.setPen(Qt::NoPen);
    p.setBrush(unlitSegment);
    // The cell is split into four equal positions. In a cell 52 wide each gets 13: a margin of
    // 2.86, a digit 7.28 wide and the same margin again.
    const qreal w = cell.width() / 4.0;
    for (int digit = 0; digit < 4; ++digit) {
        const qreal x = cell.left() + digit * w + w * 0.22;
        const qreal sw = w * 0.56;
        const qreal t = 1.6;
        const qreal top = cell.top() + 2;
        const qreal mid = cell.top() + cell.height() / 2.0;
        const qreal bottom = cell.bottom() - 2;
        for (qreal y : {top, mid - t / 2, bottom - t})
            p.drawRect(QRectF(x + t, y, sw - 2 * t, t));
        for (qreal side : {x, x + sw - t}) {
            // The side bars fill the space between the horizontal ones without overlapping them.
            // With a cell 20 high, top is 2, mid 10 and bottom 17 from the cell's top: the upper
            // bar runs from 3.6 to 9.2, the lower from 10.8 to 15.4.
            p.drawRect(QRectF(side, top + t, t, mid - top - 1.5 * t));
            p.drawRect(QRectF(side, mid + t / 2, t, bottom - mid - 1.5 * t));
        }
    }
}

void drawGrid(QPainter& p) {
    // Cells are numbered from 1, so the loop includes cellCount itself.
    for (int n = 1; n <= BoardLayout::cellCount; ++n)
        drawUnlitCell(p, BoardLayout::cellRect(n));
}

void drawMarks(QPainter& p) {
    const QRect firstLabel = BoardLayout::labelRect(1);
    const QRect mark(12, firstLabel.top() - 4, firstLabel.left() - 18, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(frameWhite);
    p.drawRoundedRect(mark, 3, 3);
    p.setPen(boardBlack);
    p.setFont(gothic(10));
    p.drawText(mark, Qt::AlignCenter, QStringLiteral("整理券"));

    p.setPen(frameWhite);
    p.setFont(gothic(28));
    // The united rectangle is used only for its top and height: the two characters share that
    // span, one in each half, with the lower one moved 4 units further down.
    const QRect rows = BoardLayout::cellRect(11).united(BoardLayout::cellRect(31));
    const QRect left(10, rows.top(), firstLabel.left() - 14, rows.height() / 2);
    p.drawText(left, Qt::AlignCenter, QStringLiteral("運"));
    p.drawText(left.translated(0, rows.height() / 2 + 4), Qt::AlignCenter, QStringLiteral("賃"));
}

void drawFooter(QPainter& p, const QRect& all) {
    const int top = BoardLayout::cellRect(40).bottom() + 14;
    p.setPen(QPen(QColor(110, 110, 110), 1));
    p.drawLine(40, top, all.width() - 40, top);
    p.setPen(frameWhite);
    p.setFont(gothic(13, false));
    // The text box ends 10 units above the lower edge, which keeps it inside the black board,
    // whose own edge lies 7 units up.
    p.drawText(QRect(0, top + 4, all.width(), all.height() - top - 14), Qt::AlignCenter,
               QStringLiteral("小児運賃は大人運賃の半額です（10円未満の端数は10円に切り上げ）"));
}

} // namespace

namespace PanelPicture {

QImage draw(double scale) {
    const QSize size = Units::twipsSize(BoardLayout::windowWidth, BoardLayout::windowHeight);
    QImage image((QSizeF(size) * scale).toSize(), QImage::Format_RGB32);
    // Rounding the scaled size can make the image slightly larger than the drawing: 621 wide at
    // 1.5 is 931.5, rounded to 932. The fill gives that last column a defined colour, as a new
    // QImage starts uninitialised.
    image.fill(QColor(192, 192, 192));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    const QRect all(QPoint(0, 0), size);
    const QRect sign = BoardLayout::stopNameRect();
    drawFrameAndBoard(p, all);
    drawSignWindow(p, sign);
    drawNextArrow(p, sign);
    drawGrid(p);
    drawMarks(p);
    drawFooter(p, all);
    return image;
}

// The build draws the picture once with draw() (tools/panel-picture) and
// keeps its pixels; only a build without them draws it here.
const QImage& builtIn() {
    // The lambda runs once, on the first call, and the static keeps the result alive, so callers
    // may hold the reference.
    static const QImage picture = [] {
        const QResource pixels(QStringLiteral(":/board/panel.rgb32"));
        QImage image(Units::twipsSize(BoardLayout::windowWidth, BoardLayout::windowHeight),
                     QImage::Format_RGB32);
        // The bytes carry no header, so their count is the only check on the dimensions: 621 x 330
        // at 4 bytes a pixel is 819720. Compressed data could not be read as pixels at all.
        if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression ||
            pixels.size() != image.sizeInBytes())
            return draw();
        // The pixels lie in the program's own file, mapped for its whole
        // run: where they are aligned for the format, the picture uses them
        // in place (a mode that paints on it gets a copy of its own), so
        // they are not held twice.
        const auto* data = reinterpret_cast<const uchar*>(pixels.data());
        if (reinterpret_cast<quintptr>(data) % alignof(quint32) == 0)
            return QImage(data, image.width(), image.height(), image.bytesPerLine(),
                          QImage::Format_RGB32);
        std::memcpy(image.bits(), pixels.data(), size_t(image.sizeInBytes()));
        return image;
    }();
    return picture;
}

} // namespace PanelPicture
