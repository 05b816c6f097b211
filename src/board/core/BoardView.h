#pragma once

// How the board is shown: the size step of BoardZoom (0: x1, 1: x1.5,
// 2: x2, 3: x3), the full screen (the board centred at the largest size
// that fits, on black) and whether it stays above other windows.
struct BoardView {
    int step = 0;
    bool fullScreen = false;
    bool alwaysOnTop = false;
    bool operator==(const BoardView&) const = default;
};
