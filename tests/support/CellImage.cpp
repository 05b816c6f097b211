#include "support/CellImage.h"

#include "controls/digit/core/DigitRules.h"
#include "controls/digit/ui/DigitCell.h"
#include "platform/ui/Units.h"

#include <cmath>

namespace CellImage {

QImage render(M_Degit& cell, qreal ratio) {
    QImage image((QSizeF(cell.size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    cell.render(&image);
    return image;
}

SevenSegmentReader::Colors colors(const M_Degit& cell) {
    return {Units::toQColor(cell.BackColor()), Units::toQColor(cell.BaseForeColor()),
            Units::toQColor(cell.DegitForeColor())};
}

QString read(M_Degit& cell, qreal ratio) {
    const int pitch = DigitRules::sizeClass(cell.DegitSize()).widthPerDigit;
    const SevenSegmentReader reader(render(cell, ratio), colors(cell));
    return reader.read(cell.Keta(), int(std::lround(pitch * ratio)));
}

} // namespace CellImage
