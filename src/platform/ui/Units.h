#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

// Window designs give places and sizes in twips (1/1440 inch); on the 96-dpi
// screen they assume, 15 twips are one pixel. Colours cross file and
// property boundaries as 0x00BBGGRR, red in the low byte.
namespace Units {

constexpr int twipsPerPixel = 15;

constexpr int twipsToPixels(int twips) {
    return twips / twipsPerPixel;
}
constexpr int pixelsToTwips(int pixels) {
    return pixels * twipsPerPixel;
}

inline QPoint twipsToPixels(int x, int y) {
    return {twipsToPixels(x), twipsToPixels(y)};
}
inline QSize twipsSize(int width, int height) {
    return {twipsToPixels(width), twipsToPixels(height)};
}
inline QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

inline QColor toQColor(quint32 bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
inline quint32 fromQColor(const QColor& color) {
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

} // namespace Units
