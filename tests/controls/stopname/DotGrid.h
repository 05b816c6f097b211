#pragma once

#include "controls/stopname/ui/DotScratch.h"

#include <QImage>
#include <QString>
#include <array>

// An 18 × 18 dot matrix as a person reads it off the sign: dot (i, j) is
// lit when the 2 × 2 square at (x + 3i, y + 3j) is filled with the colour.
struct DotGrid {
    std::array<std::array<bool, DotScratch::size>, DotScratch::size> lit{};

    int count() const {
        int n = 0;
        for (const auto& column : lit) {
            for (bool dot : column)
                n += dot;
        }
        return n;
    }
    bool operator==(const DotGrid&) const = default;
};

inline bool filled(const QImage& image, int x, int y, QRgb color) {
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            if (!image.rect().contains(x + dx, y + dy) ||
                (image.pixel(x + dx, y + dy) & 0xFFFFFF) != (color & 0xFFFFFF))
                return false;
        }
    }
    return true;
}

// The dots of the character cell at (x, y) of a strip.
inline DotGrid gridOnStrip(const QImage& strip, int x, int y, QRgb color) {
    DotGrid grid;
    for (int i = 0; i < DotScratch::size; ++i) {
        for (int j = 0; j < DotScratch::size; ++j)
            grid.lit[i][j] = filled(strip, x + 3 * i, y + 3 * j, color);
    }
    return grid;
}

// The dots a character gives when rendered on its own in the scratch cell.
inline DotGrid referenceGrid(const QString& face, int points, int top, bool bold,
                             const QString& text) {
    DotScratch scratch;
    scratch.setFace(face);
    scratch.setPoints(points);
    scratch.setBold(bold);
    scratch.setTextTop(top);
    scratch.draw(text);
    DotGrid grid;
    for (int i = 0; i < DotScratch::size; ++i) {
        for (int j = 0; j < DotScratch::size; ++j)
            grid.lit[i][j] = scratch.isBlack(i, j);
    }
    return grid;
}

// Pixels of the image in any colour but `background`.
inline int paintedPixels(const QImage& image, QRgb background) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF);
    }
    return n;
}
