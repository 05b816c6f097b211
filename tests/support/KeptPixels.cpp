/*
 * Counts mismatching pixels one by one, after bringing both pictures to 32-bit formats whose
 * values compare directly.
 */
#include "support/KeptPixels.h"

namespace KeptPixels {

int differing(const QImage& drawn, const QImage& shown) {
    const QImage a = drawn.convertToFormat(QImage::Format_ARGB32);
    const QImage b = shown.convertToFormat(QImage::Format_RGB32);
    if (a.isNull() || a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // RGB32 pixels read back with alpha 255, so the drawn one is compared with its alpha
            // forced; half-transparent edges are skipped.
            if (qAlpha(a.pixel(x, y)) == 255 && (a.pixel(x, y) | 0xff000000) != b.pixel(x, y))
                ++count;
        }
    }
    return count;
}

} // namespace KeptPixels
