/*
 * Runs the board for the route that is set, keeping its state, its fare table and the stop-request
 * lamp in step with the widgets. stepStop and goToStop both end in arriveAt, which stores the
 * index, asks for the sound and calls showStop; that puts the lamp out, writes the fares, redraws
 * the ticket preview, sets the name and emits stopShown. Options are fetched anew through the
 * inputs hook for each action, so a changed option counts from the next one. The hooks and the
 * sound callback are tested before use, since they may be empty.
 */
#include "board/ui/BoardRun.h"

#include "board/ui/BoardWindow.h"
#include "controls/digit/ui/DigitCell.h"
#include "controls/stopname/core/SignCut.h"
#include "controls/stopname/ui/StopNameSign.h"
#include "platform/core/Clock.h"

#include <QDateTime>
#include <cstdio>

BoardRun::BoardRun(BoardWindow& board, QObject* parent) : QObject(parent), m_board(board) {}

BoardInputs BoardRun::inputs() const {
    return m_hooks.inputs ? m_hooks.inputs() : BoardInputs{};
}

void BoardRun::showStop(int row, FareDisplay::Overflow overflow) {
    putStopRequestOut(m_stopRequest.stopShown());
    const BoardInputs in = inputs();
    // The writes are all worked out before the first cell is touched, so a throw under
    // Overflow::Raise leaves the fares on the board as they were.
    const auto writes = FareDisplay::cellWrites(m_table, row, m_state, in.display, overflow);
    for (const FareDisplay::CellWrite& write : writes)
        m_board.cell(write.cell).setValue(write.value);

    // One reading of the clock serves both date and time, so a ticket drawn at midnight cannot
    // pair the old date with the new time.
    const QDateTime now = Clock::now();
    const QString date =
        FareDisplay::ticketDateText(in.dateChoice, now.date(), ticketDate, in.fixedDate);
    // Cleared even when the preview is switched off, so that an earlier stop's ticket does not
    // linger.
    if (m_hooks.clearPreview)
        m_hooks.clearPreview();
    if (in.previewEnabled && m_hooks.drawPreview) {
        const FareRecord& record = m_table.row(row);
        m_hooks.drawPreview(Ticket{record.StopName, date, FareDisplay::ticketTimeText(now.time()),
                                   FareFile::routeBase(m_state.RouteText).toInt(),
                                   record.TicketNumber, static_cast<qint16>(row)});
    }
    // No repaint in between: the fares, the labels and the name are painted
    // in the board's next repaint and reach the screen in one flush. A
    // repaint of the cells here showed the old name under the new fares
    // until a later wake of the event loop.
    showStopName(row, in);
    // Emitted last, so listeners find the fares and the name already set.
    emit stopShown(row);
}

void BoardRun::checkDisplayable(const FareTable& table, const RunState& state, int row) const {
    // Called only for its exception; the writes are dropped. It works on the table and state
    // passed in, so a route can be checked before it becomes the current one.
    FareDisplay::cellWrites(table, row, state, inputs().display, FareDisplay::Overflow::Raise);
}

void BoardRun::reportCut(int row, const QString& name) {
    if (!SignCut::cuts(name))
        return;
    const QString route = FareFile::routeBase(m_state.RouteText);
    // The line break keeps route and name apart in the key, so route 1 with name 2A differs from
    // route 12 with name A. insert reports false for a pair already in the set.
    if (!m_reportedCuts.insert(route + u'\n' + name).second)
        return;
    const QString line = QStringLiteral("fareboard: 系統 %1 の停留所 %2: %3\n")
                             .arg(route)
                             .arg(row)
                             .arg(SignCut::notice(name));
    if (m_hooks.reportCut) {
        m_hooks.reportCut(line);
        return;
    }
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

void BoardRun::showNameAgain() {
    m_board.stopNameSign().showName(QString());
    showStopName(m_state.currentRow(), inputs());
}

QString BoardRun::terminalPrefixText() {
    return QStringLiteral("終点　");
}

void BoardRun::showStopName(int row, const BoardInputs& in) {
    StopNameSign& sign = m_board.stopNameSign();
    const QString& name = m_table.row(row).StopName;
    reportCut(row, name);
    const int prefixMode = in.prefixMode;
    // value() gives an empty string past the end of the list, so a stop without an English name
    // needs no check here.
    QString english = m_englishNames.value(row - 1);
    if (row >= 2) {
        sign.setPrefixMode(static_cast<qint16>(prefixMode));
        const bool terminal = in.terminalPrefix && StopStep::isTerminal(m_state, row);
        // The English frame says it too.
        if (terminal && !english.isEmpty())
            english += QStringLiteral(", last stop");
        sign.showNameWithEnglish(terminal ? terminalPrefixText() + name : name, english);
        return;
    }
    // The first stop of a route is where the bus starts: no "次は" there.
    savedPrefixMode = static_cast<qint16>(prefixMode);
    // Mode 0 holds only while the first stop's name is handed over; the mode from the options is
    // put back right after.
    sign.setPrefixMode(0);
    sign.showNameWithEnglish(name, english);
    sign.setPrefixMode(static_cast<qint16>(prefixMode));
}

void BoardRun::setEnglishNames(const QStringList& names) {
    if (names == m_englishNames)
        return;
    m_englishNames = names;
    // Only a stop that is on the sign now: a blanked board stays blank.
    if (!hasRoute() || m_displayCleared)
        return;
    const int row = m_state.currentRow();
    // state() lets callers set StopIndex freely, and table.row would throw for a row outside the
    // table.
    if (row < 1 || row > FareTable::rowCount)
        return;
    if (!m_board.stopNameSign().name().endsWith(m_table.row(row).StopName))
        return; // "系統選別中" of a route setting still under way
    showStopName(row, inputs());
}

void BoardRun::stepStop(int direction) {
    const std::optional<int16_t> next = StopStep::nextIndex(m_state, direction);
    if (!next)
        return;
    arriveAt(*next);
}

bool BoardRun::goToStop(int row) {
    const std::optional<int16_t> index = StopStep::indexOfRow(m_state, row);
    if (!index)
        return false;
    arriveAt(*index);
    return true;
}

// A step and a jump arrive alike: the stop's own sound, then its display.
void BoardRun::arriveAt(int16_t index) {
    // Stored first, because currentRow() and the name's terminal check read the state.
    m_state.StopIndex = index;
    const BoardInputs in = inputs();
    const int row = m_state.currentRow();
    if (const std::optional<QString> sound = StopStep::soundFor(m_table, row, in.stepSound)) {
        const int synchronous = in.synchronousStepSound ? 1 : 0;
        if (m_playSound)
            m_playSound(*sound, SoundChannel::suffix(SoundChannel::Channel::S2), synchronous, 0);
    }
    showStop(row);
}

void BoardRun::setDisplayCleared(bool ticked) {
    m_displayCleared = ticked;
    if (ticked) {
        // The lamp goes out here as well, since a blank board has no next stop to request.
        putStopRequestOut(m_stopRequest.displayCleared());
        m_board.stopNameSign().showName(QString());
        for (int n = 1; n <= 40; ++n)
            m_board.cell(n).showAllSegments(false);
        m_board.clockTimer().stop();
        m_board.clockCell(0).setValue(QString());
        m_board.clockCell(1).setValue(QString());
        if (m_hooks.setRunControlsEnabled)
            m_hooks.setRunControlsEnabled(false);
        if (m_hooks.setBroadcastEnabled)
            m_hooks.setBroadcastEnabled(false);
        return;
    }
    if (m_hooks.setRunControlsEnabled)
        m_hooks.setRunControlsEnabled(true);
    // A hidden clock keeps its timer stopped when the board comes back.
    if (!m_board.clockCell(0).isHidden())
        m_board.clockTimer().start();
    // Without a broadcastReady hook the broadcast block stays locked.
    if (m_hooks.setBroadcastEnabled)
        m_hooks.setBroadcastEnabled(m_hooks.broadcastReady && m_hooks.broadcastReady());
    showStop(m_state.currentRow());
}

StopRequest::Press BoardRun::requestStop() {
    const StopRequest::Press press = m_stopRequest.press(hasRoute() && !m_displayCleared);
    // Only the press that lights the lamp goes on, so repeated presses give no second chime,
    // announcement or signal.
    if (press != StopRequest::Press::Lit)
        return press;
    m_board.setStopRequestLit(true);
    const BoardInputs in = inputs();
    if (m_playSound && !in.stopRequestChime.isEmpty())
        m_playSound(in.stopRequestChime, SoundChannel::suffix(SoundChannel::Channel::S4), 0, 0);
    if (in.stopRequestAnnounced && m_hooks.announceStopRequest)
        m_hooks.announceStopRequest();
    emit stopRequestedChanged(true);
    return press;
}

void BoardRun::putStopRequestOut(bool wentOut) {
    // wentOut is false when the lamp was already dark; returning here keeps ordinary stop changes
    // from signalling a change that did not happen.
    if (!wentOut)
        return;
    m_board.setStopRequestLit(false);
    if (m_hooks.dropStopRequestAnnouncement)
        m_hooks.dropStopRequestAnnouncement();
    emit stopRequestedChanged(false);
}
