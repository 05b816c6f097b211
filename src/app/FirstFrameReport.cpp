#include "app/FirstFrameReport.h"

#include "board/Form1.h"
#include "controls/digit/M_Degit.h"
#include "controls/stopname/ChimeiCtl_DX.h"
#include "platform/ProcessMemory.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <cstdio>

void FirstFrameReport::installIfAsked(Form1& board) {
    if (qEnvironmentVariableIsSet("FAREBOARD_REPORT_FIRST_FRAME"))
        new FirstFrameReport(board);
}

FirstFrameReport::FirstFrameReport(Form1& board) : QObject(&board) {
    QList<QObject*> watched{&board.ChimeiCtl()};
    for (int n = 1; n <= 40; ++n)
        watched << &board.Degit(n) << &board.lblSeiriNum(n);
    for (QObject* object : watched) {
        m_waiting.insert(object);
        object->installEventFilter(this);
    }
}

bool FirstFrameReport::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && m_waiting.remove(watched)) {
        watched->removeEventFilter(this);
        // Hidden ones never paint: the frame is complete without them.
        m_waiting.removeIf(
            [](QObject* object) { return !static_cast<QWidget*>(object)->isVisible(); });
        // The frame goes to the screen right after the last paint of this
        // round; the timer runs once that is done.
        if (m_waiting.isEmpty() && !m_reportPending) {
            m_reportPending = true;
            QTimer::singleShot(0, this, &FirstFrameReport::report);
        }
    }
    return false;
}

void FirstFrameReport::report() {
    std::printf("painted %ld\n", ProcessMemory::peakRssKiB());
    std::fflush(stdout);
}
