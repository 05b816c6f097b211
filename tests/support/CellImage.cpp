/*
 * Renders a digit cell off screen and has SevenSegmentReader read the digits back, judged by the
 * cell's own three colours.
 */
#include "support/CellImage.h"

#include "controls/digit/core/DigitRules.h"
#include "controls/digit/ui/DigitCell.h"
#include "platform/ui/Units.h"

#include <cmath>

namespace CellImage {

QImage render(DigitCell& cell, qreal ratio) {
    QImage image((QSizeF(cell.size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    cell.render(&image);
    return image;
}

SevenSegmentReader::Colors colors(const DigitCell& cell) {
    return {Units::toQColor(cell.backColor()), Units::toQColor(cell.unlitColor()),
            Units::toQColor(cell.litColor())};
}

QString read(DigitCell& cell, qreal ratio) {
    const int pitch = DigitRules::sizeClass(cell.sizeClass()).widthPerDigit;
    const SevenSegmentReader reader(render(cell, ratio), colors(cell));
    // The reader works in image pixels, so the digit pitch is scaled like the image: 20 at ratio
    // 1.5 becomes 30.
    return reader.read(cell.digitCount(), int(std::lround(pitch * ratio)));
}

} // namespace CellImage
