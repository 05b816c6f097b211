/*
 * Shows one stop of the route being edited in a board window embedded in the pane. A new stop,
 * section, late-night choice or set of options, and a change of the document's stops, all end in
 * refresh(), which copies the stops into the run's fare table, sets the run's state and has the
 * run draw the stop. showStop() moves without a signal, while stepStop() also emits stopStepped(),
 * so code that sets the stop from outside gets no echo.
 */
#include "PreviewPane.h"

#include "BoardOptions.h"
#include "RouteDocument.h"
#include "board/core/Backlight.h"
#include "board/core/BoardInputs.h"
#include "board/ui/BoardLook.h"
#include "board/ui/BoardRun.h"
#include "board/ui/BoardWindow.h"
#include "controls/digit/ui/DigitCell.h"
#include "controls/stopname/ui/StopNameSign.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

PreviewPane::PreviewPane(RouteDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document) {
    // The pane itself takes the focus, so that the arrow keys reach keyPressEvent(); the board
    // inside must not take it away.
    setFocusPolicy(Qt::StrongFocus);
    m_board = new BoardWindow(this);
    m_board->setWindowFlags(Qt::Widget);
    m_board->setFocusPolicy(Qt::NoFocus);
    m_run = new BoardRun(*m_board, this);
    BoardRun::Hooks hooks;
    // What the board reads at each stop, from the same options; the run's
    // late-night fare is the pane's own choice.
    hooks.inputs = [this] { return BoardInputs::read(m_options, m_lateNight->isChecked()); };
    // A name the sign cuts is marked in the stops table instead.
    hooks.reportCut = [](const QString&) {};
    // The inputs hook looks up m_lateNight when it is called, and the check box is made further
    // down. Nothing may draw a stop before useOptions() at the end of the constructor.
    m_run->setHooks(hooks);

    auto* back = new QPushButton(QStringLiteral("◀ 前の停留所"), this);
    auto* next = new QPushButton(QStringLiteral("次の停留所 ▶"), this);
    m_where = new QLabel(this);
    m_section = new QSpinBox(this);
    m_section->setRange(1, 300);
    m_section->setPrefix(QStringLiteral("区間 "));
    m_section->setToolTip(
        QStringLiteral("運行を始める区間。これより前の整理券の運賃は表示されません"));
    m_lateNight = new QCheckBox(QStringLiteral("深夜料金"), this);
    m_lateNight->setToolTip(QStringLiteral("運賃を 2 倍にして表示します"));

    auto* controls = new QHBoxLayout;
    controls->addWidget(back);
    controls->addWidget(m_where, 1, Qt::AlignCenter);
    controls->addWidget(next);
    auto* options = new QHBoxLayout;
    options->addWidget(m_section);
    options->addWidget(m_lateNight);
    options->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_board, 0, Qt::AlignHCenter);
    layout->addLayout(controls);
    layout->addLayout(options);
    layout->addStretch(1);

    connect(back, &QPushButton::clicked, this, [this] { stepStop(-1); });
    connect(next, &QPushButton::clicked, this, [this] { stepStop(1); });
    connect(m_section, &QSpinBox::valueChanged, this, &PreviewPane::refresh);
    connect(m_lateNight, &QCheckBox::toggled, this, &PreviewPane::refresh);
    connect(&document, &RouteDocument::stopsChanged, this, &PreviewPane::refresh);
    useOptions(BoardOptions::firstStart());
}

PreviewPane::~PreviewPane() = default;

void PreviewPane::useOptions(const Options& options) {
    m_options = options;
    // The board starts with its backlight off; the labels take that colour.
    BoardLook::show(m_options, *m_board, Backlight::labelColor(0, m_options.ticketNumbers));
    refresh();
}

void PreviewPane::showStop(int stop) {
    // The inner max keeps the upper bound at 0 for an empty route, as std::clamp needs bounds in
    // order. With 5 stops, 9 becomes 4.
    m_stop = std::clamp(stop, 0, std::max(m_document.stopCount() - 1, 0));
    refresh();
}

void PreviewPane::stepStop(int direction) {
    const int before = m_stop;
    showStop(m_stop + direction);
    // At either end of the route the step is clamped back to the same stop, and no signal goes
    // out.
    if (m_stop != before)
        emit stopStepped(m_stop);
}

void PreviewPane::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        stepStop(1);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        stepStop(-1);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void PreviewPane::refresh() {
    const std::vector<FareRecord>& stops = m_document.data().stops;
    const int count = std::min(int(stops.size()), FareTable::rowCount);
    // The document may have lost stops since the last draw, so the current stop is clamped again
    // here.
    m_stop = std::clamp(m_stop, 0, std::max(count - 1, 0));
    // Cleared before the early return, or an emptied route would keep the last stop's fares on the
    // board.
    m_board->clearFareCells();
    if (count == 0) {
        m_board->stopNameSign().showName(QString());
        m_where->setText(QStringLiteral("停留所がありません"));
        return;
    }
    // Emptied first, so that rows of removed stops do not linger. The table counts its rows from
    // 1: stop 0 goes to row 1.
    FareTable& table = m_run->table();
    table.ClearFareTable();
    for (int r = 0; r < count; ++r)
        table.row(r + 1) = stops[size_t(r)];
    RunState& state = m_run->state();
    state.Section = int16_t(m_section->value());
    state.StopCount = int16_t(count);
    // StopIndex counts from 0 and showStop() from 1: the fifth of 12 stops gives 4 here, 5 there
    // and "5 / 12" in the label.
    state.StopIndex = int16_t(m_stop);
    m_run->showStop(m_stop + 1);
    m_where->setText(QStringLiteral("停留所 %1 / %2").arg(m_stop + 1).arg(count));
}
