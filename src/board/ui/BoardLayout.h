#pragma once

#include "platform/ui/Units.h"

#include <QRect>
#include <array>

// Where things sit on the fare board, in twips as the window design gives
// them. Cell n (1..40) lies in row (n - 1) / 10 and column (n - 1) % 10; the
// steps between cells are uneven, as on the real board.
namespace BoardLayout {

constexpr int windowWidth = 9315;  // 621 px
constexpr int windowHeight = 4950; // 330 px
constexpr int cellCount = 40;
constexpr int cellsPerRow = 10;
constexpr int cellWidth = 780;
constexpr int cellHeight = 300;
constexpr int labelHeight = 240;

constexpr std::array<int, 10> columnLefts = {735,  1545, 2370, 3195, 4020,
                                             4830, 5655, 6480, 7290, 8145};
constexpr std::array<int, 4> cellTops = {1905, 2505, 3090, 3675};
constexpr std::array<int, 4> labelTops = {1665, 2250, 2835, 3420};

constexpr QRect stopNameTwips{1770, 390, 6480, 840};
// The stop-request lamp's plate, centred under the sign's window, clear of
// the first row of labels.
constexpr QRect stopRequestTwips{4110, 1335, 1800, 300};
constexpr std::array<int, 2> clockLefts = {5445, 5850};
constexpr int clockTop = 30;
constexpr int clockWidth = 390;
constexpr int clockHeight = 300;

inline QRect cellRect(int n) {
    const int index = n - 1;
    return Units::twipsRect(columnLefts[size_t(index % cellsPerRow)],
                            cellTops[size_t(index / cellsPerRow)], cellWidth, cellHeight);
}

inline QRect labelRect(int n) {
    const int index = n - 1;
    return Units::twipsRect(columnLefts[size_t(index % cellsPerRow)],
                            labelTops[size_t(index / cellsPerRow)], cellWidth, labelHeight);
}

inline QRect stopNameRect() {
    return Units::twipsRect(stopNameTwips.x(), stopNameTwips.y(), stopNameTwips.width(),
                            stopNameTwips.height());
}

inline QRect stopRequestRect() {
    return Units::twipsRect(stopRequestTwips.x(), stopRequestTwips.y(), stopRequestTwips.width(),
                            stopRequestTwips.height());
}

inline QRect clockRect(int index) {
    return Units::twipsRect(clockLefts[size_t(index)], clockTop, clockWidth, clockHeight);
}

} // namespace BoardLayout
