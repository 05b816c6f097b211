#pragma once

#include <QObject>
#include <QSet>

class Form1;

// For start-up measurements: once every fare cell, ticket label and the
// stop-name sign of the board have painted and the frame has gone to the
// screen, prints "painted PEAK_RSS_KIB" on the standard output. Installed
// only when FAREBOARD_REPORT_FIRST_FRAME is set.
class FirstFrameReport : public QObject {
public:
    static void installIfAsked(Form1& board);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FirstFrameReport(Form1& board);
    void report();

    QSet<QObject*> m_waiting;
    bool m_reportPending = false;
};
