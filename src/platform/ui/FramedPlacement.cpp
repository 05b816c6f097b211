/*
 * Positions a window by its outer frame, although the frame's size may be unknown until the window
 * manager has added it. place() applies the rule at once and, if a framed window still shows no
 * margins, leaves a Waiting object behind. That object watches events until the margins change,
 * applies the rule once more and deletes itself.
 */
#include "platform/ui/FramedPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

const char* const waitingName = "FramedPlacementWaiting";
// How long a placement waits for the window manager to frame the window
// (a matter of milliseconds, unless the machine is very busy).
constexpr int frameWaitMs = 10000;

// The rule answers with the frame's corner, but setGeometry() takes the inner area, so the margins
// are added. With a frame of 4 left and 30 top, a corner at (0, 0) puts the inner area at (4, 30).
void placeNow(QWidget& window, const FramedPlacement::Rule& rule) {
    const QMargins frame = FramedPlacement::margins(window);
    const QPoint topLeft = rule(window.frameGeometry());
    window.setGeometry(QRect(topLeft + QPoint(frame.left(), frame.top()), window.size()));
}

// Watches a window until its frame is known, then places it once more.
class Waiting : public QObject {
public:
    Waiting(QWidget& window, FramedPlacement::Rule rule)
        : QObject(&window), m_window(&window), m_rule(std::move(rule)),
          m_used(FramedPlacement::margins(window)) {
        setObjectName(QLatin1String(waitingName));
        window.installEventFilter(this);
        if (QWindow* handle = window.windowHandle())
            handle->installEventFilter(this);
        // Ends the wait for a window that never gets a frame, so a much later change cannot move
        // it unexpectedly.
        QTimer::singleShot(frameWaitMs, this, [this] { deleteLater(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Expose)
            return false;
        // Ordinary moves and resizes leave the margins equal to those already used, and the wait
        // goes on.
        if (!m_window || FramedPlacement::margins(*m_window) == m_used)
            return false;
        QWidget& window = *m_window;
        // The rule is taken out and both filters are removed before placing, because setGeometry()
        // can itself send move and resize events that would re-enter this filter.
        const FramedPlacement::Rule rule = std::move(m_rule);
        window.removeEventFilter(this);
        if (QWindow* handle = window.windowHandle())
            handle->removeEventFilter(this);
        deleteLater();
        placeNow(window, rule);
        return false;
    }

private:
    QPointer<QWidget> m_window;
    FramedPlacement::Rule m_rule;
    QMargins m_used;
};

} // namespace

namespace FramedPlacement {

void place(QWidget& window, Rule rule) {
    // Drops an earlier wait still pending on this window, so an older rule cannot override the new
    // one when the frame arrives.
    delete window.findChild<QObject*>(QLatin1String(waitingName), Qt::FindDirectChildrenOnly);
    placeNow(window, rule);
    if (!window.windowFlags().testFlag(Qt::FramelessWindowHint) && margins(window).isNull())
        new Waiting(window, std::move(rule));
}

QMargins margins(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QList<QRect> screens() {
    QList<QRect> all;
    // The available area leaves out space reserved by panels and docks, where the desktop reports
    // it.
    for (const QScreen* screen : QGuiApplication::screens())
        all.append(screen->availableGeometry());
    return all;
}

} // namespace FramedPlacement
