#pragma once

#include "settings/core/Options.h"

#include <QWidget>

class BoardRun;
class BoardWindow;
class QCheckBox;
class QLabel;
class QSpinBox;
class RouteDocument;

// The route as the board shows it: the board's own window (digit cells,
// ticket-number labels, stop-name sign) put on a stop of the route being
// edited, with the two choices of a run that change what it shows: the
// section (区間) the run starts at and the late-night fare. The arrow keys
// step through the stops.
class PreviewPane : public QWidget {
    Q_OBJECT

public:
    explicit PreviewPane(RouteDocument& document, QWidget* parent = nullptr);
    ~PreviewPane() override;

    // Draws the board as these options make the board draw it: the colours
    // of the cells, labels and sign, the sign's faces and its "次は", the
    // information digits. It starts with those of the board's first start.
    void useOptions(const Options& options);

    // Shows stop `stop` (0-based); out of range: the nearest stop.
    void showStop(int stop);
    int currentStop() const { return m_stop; }
    void stepStop(int direction);

    BoardWindow& board() { return *m_board; }
    QSpinBox& section() { return *m_section; }
    QCheckBox& lateNight() { return *m_lateNight; }

signals:
    // The user stepped to another stop in the pane.
    void stopStepped(int stop);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();

    RouteDocument& m_document;
    BoardWindow* m_board = nullptr;
    BoardRun* m_run = nullptr;
    QSpinBox* m_section = nullptr;
    QCheckBox* m_lateNight = nullptr;
    QLabel* m_where = nullptr;
    Options m_options;
    int m_stop = 0;
};
