// Time from "データ送り" to the fare cells painted anew, on the sample route.

#include "board/core/FareFile.h"
#include "board/ui/BoardRun.h"
#include "board/ui/BoardWindow.h"
#include "controls/digit/ui/DigitCell.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Counts the paints of one widget.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    // The filter runs before the cell handles the event, so the count rises just ahead of the
    // drawing. Returning false passes the event on, and without that the cell would never paint.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BoardWindow board;
    BoardRun run(board);
    run.state().Section = 1;
    if (!loadFareFile(QStringLiteral(FAREBOARD_SAMPLES_DIR "/12.hy3"), run.state(), run.table())
             .loaded())
        return 1;
    board.show();
    PaintCounter counter;
    board.cell(1).installEventFilter(&counter);
    // Handles the events left by show(), so that a first paint is not taken for the repaint of
    // step 0.
    QCoreApplication::processEvents();

    std::vector<double> stepMs;
    for (int i = 0; i < 200; ++i) {
        // i / 10 is even for steps 0 to 9 and odd for 10 to 19, so ten steps with 1 are followed
        // by ten with 0.
        const int direction = (i / 10) % 2 == 0 ? 1 : 0; // back and forth on the route
        const int before = counter.paints;
        QElapsedTimer timer;
        timer.start();
        run.stepStop(direction);
        // The time limit ends the wait after a second if no paint comes; that step then enters the
        // series at about 1000 ms.
        while (counter.paints == before && timer.elapsed() < 1000)
            QCoreApplication::processEvents();
        stepMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(stepMs.begin(), stepMs.end());
    // Of 200 sorted values the median is taken at index 100 and the 95th percentile at index 190,
    // with nine values after it.
    const double median = stepMs[stepMs.size() / 2];
    const double worst = stepMs[stepMs.size() * 95 / 100];
    std::printf("step to repainted cells: median %.2f ms, 95th percentile %.2f ms\n", median,
                worst);
    std::printf("figure: step_to_paint_ms = %.2f (goal < 16.7)\n", median);
    return 0;
}
