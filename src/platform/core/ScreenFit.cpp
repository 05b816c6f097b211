/*
 * Decides whether the screens together cover a window completely and, if not, where its top left
 * corner should go. isShown() cuts one screen after another out of the window until nothing is
 * left. When something remains, onto() picks a screen through nearest() and clamps both axes with
 * fit(); the size stays as it is.
 */
#include "platform/core/ScreenFit.h"

#include <algorithm>
#include <limits>

namespace {

qint64 overlap(const QRect& a, const QRect& b) {
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

// Squared distance from the window's centre to the nearest point of the
// screen.
qint64 distance(const QRect& window, const QRect& screen) {
    const QPoint c = window.center();
    const qint64 dx = c.x() < screen.left()    ? screen.left() - c.x()
                      : c.x() > screen.right() ? c.x() - screen.right()
                                               : 0;
    const qint64 dy = c.y() < screen.top()      ? screen.top() - c.y()
                      : c.y() > screen.bottom() ? c.y() - screen.bottom()
                                                : 0;
    return dx * dx + dy * dy;
}

// `screens` must not be empty; the result refers into the caller's list.
const QRect& nearest(const QRect& window, const QList<QRect>& screens) {
    const QRect* best = &screens.front();
    qint64 bestOverlap = -1;
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (const QRect& screen : screens) {
        const qint64 shared = overlap(window, screen);
        const qint64 away = distance(window, screen);
        // The largest overlap wins, and a tie keeps the earlier screen; distance decides only
        // while no screen overlaps. Starting at -1 lets the first screen in even with overlap 0.
        if (shared > bestOverlap || (shared == 0 && bestOverlap == 0 && away < bestDistance)) {
            best = &screen;
            bestOverlap = shared;
            bestDistance = away;
        }
    }
    return *best;
}

// What is left of `pieces` once `screen` is taken out: each piece loses its
// part under the screen and leaves up to four strips around it.
QList<QRect> uncovered(const QList<QRect>& pieces, const QRect& screen) {
    QList<QRect> left;
    for (const QRect& piece : pieces) {
        const QRect both = piece.intersected(screen);
        if (both.isEmpty()) {
            left.append(piece);
            continue;
        }
        // The upper and lower strips take the piece's full width, the side strips only the shared
        // height, so none overlap. right() and bottom() are inclusive, hence the ones: a piece
        // from 0 to 99 under a screen ending at 59 leaves 60 to 99.
        const QRect strips[] = {
            QRect(QPoint(piece.left(), piece.top()), QPoint(piece.right(), both.top() - 1)),
            QRect(QPoint(piece.left(), both.bottom() + 1), QPoint(piece.right(), piece.bottom())),
            QRect(QPoint(piece.left(), both.top()), QPoint(both.left() - 1, both.bottom())),
            QRect(QPoint(both.right() + 1, both.top()), QPoint(piece.right(), both.bottom()))};
        for (const QRect& strip : strips) {
            if (!strip.isEmpty())
                left.append(strip);
        }
    }
    return left;
}

int fit(int start, int length, int screenStart, int screenLength) {
    const int last = screenStart + screenLength - length;
    // The screen's start is applied last, so it wins when the window is too long. On a screen of
    // 1920 from 0, a window of 800 at 1500 moves to 1120; one of 2000 has `last` at -80 and goes
    // to 0.
    return std::max(screenStart, std::min(start, last));
}

} // namespace

namespace ScreenFit {

bool isShown(const QRect& window, const QList<QRect>& screens) {
    QList<QRect> pieces{window};
    for (const QRect& screen : screens) {
        pieces = uncovered(pieces, screen);
        if (pieces.isEmpty())
            return true;
    }
    return false;
}

QPoint onto(const QRect& window, const QList<QRect>& screens) {
    if (screens.isEmpty() || isShown(window, screens))
        return window.topLeft();
    const QRect& screen = nearest(window, screens);
    return {fit(window.x(), window.width(), screen.x(), screen.width()),
            fit(window.y(), window.height(), screen.y(), screen.height())};
}

} // namespace ScreenFit
