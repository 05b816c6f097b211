#pragma once

#include <QObject>
#include <QSet>
#include <functional>
#include <vector>

class BoardWindow;

// Tells, once, when the board's first complete frame has gone to the
// screen: every fare cell, ticket label and the stop-name sign that is
// shown has painted, and the frame has been flushed.
class BoardFirstFrame : public QObject {
public:
    explicit BoardFirstFrame(BoardWindow& board);

    // `done` runs on the window thread right after that frame; at once when
    // it is already out.
    void whenShown(std::function<void()> done);
    bool shown() const { return m_shown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish();

    QSet<QObject*> m_waiting;
    std::vector<std::function<void()>> m_done;
    bool m_finishPending = false;
    bool m_shown = false;
};
