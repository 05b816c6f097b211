#include "app/ui/BoardFirstFrame.h"

#include "board/ui/BoardWindow.h"
#include "controls/digit/ui/DigitCell.h"
#include "controls/stopname/ui/StopNameSign.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>

BoardFirstFrame::BoardFirstFrame(BoardWindow& board) : QObject(&board) {
    QList<QObject*> watched{&board.stopNameSign()};
    for (int n = 1; n <= 40; ++n)
        watched << &board.cell(n) << &board.ticketLabel(n);
    for (QObject* object : watched) {
        m_waiting.insert(object);
        object->installEventFilter(this);
    }
}

void BoardFirstFrame::whenShown(std::function<void()> done) {
    if (m_shown)
        done();
    else
        m_done.push_back(std::move(done));
}

bool BoardFirstFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && m_waiting.remove(watched)) {
        watched->removeEventFilter(this);
        // Hidden ones never paint: the frame is complete without them.
        m_waiting.removeIf(
            [](QObject* object) { return !static_cast<QWidget*>(object)->isVisible(); });
        // The frame goes to the screen right after the last paint of this
        // round; the timer runs once that is done.
        if (m_waiting.isEmpty() && !m_finishPending) {
            m_finishPending = true;
            QTimer::singleShot(0, this, &BoardFirstFrame::finish);
        }
    }
    return false;
}

void BoardFirstFrame::finish() {
    m_shown = true;
    std::vector<std::function<void()>> done;
    done.swap(m_done);
    for (const auto& callback : done)
        callback();
}
