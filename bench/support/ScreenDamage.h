#pragma once

#include <QElapsedTimer>
#include <QRect>
#include <QSize>
#include <QtGlobal>

#include <memory>
#include <vector>

// What the X server of the benchmark's display reports as drawn on the
// screen (its damage extension, on the root window, so every window's
// drawing counts): one report for each rectangle a client put there.
class ScreenDamage {
public:
    struct Report {
        QRect area;
        quint32 serverMs = 0; // the server's clock when it drew it
        qint64 arrivedNs = 0; // the benchmark's clock when the report came in
    };

    ScreenDamage();
    ~ScreenDamage();

    // False when there is no display or it cannot report damage.
    bool isOpen() const;
    // The reports that have come in, waiting up to `waitMs` for the first
    // when none is there yet; each is stamped with `clock` as it is read.
    // The reports are taken in as they come: the server gives up on a
    // client that lets them pile up.
    std::vector<Report> take(int waitMs, const QElapsedTimer& clock);
    // Where on the screen the first shown window of exactly `size` lies,
    // managed by a window manager or not; an empty rectangle when none is.
    QRect findWindow(const QSize& size);
    // Where the shown top-level windows of at least `least` lie.
    std::vector<QRect> shownWindows(const QSize& least);

private:
    struct Connection;
    std::unique_ptr<Connection> m_x;
};
