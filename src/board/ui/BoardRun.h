#pragma once

#include "board/core/BoardInputs.h"
#include "board/core/FareDisplay.h"
#include "board/core/FareFile.h"
#include "board/core/FareTable.h"
#include "board/core/RunState.h"
#include "board/core/StopRequest.h"
#include "board/core/StopStep.h"
#include "sound/core/SoundChannel.h"
#include "ticket/core/TicketFields.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <set>

class BoardWindow;

// The run of the fare board: the route that is set, its fare table, and the
// three things an operator does with it once it is set: put a stop on the
// board (showStop), step to the next or previous stop (stepStop), and blank
// the board and bring it back (setDisplayCleared).
class BoardRun : public QObject {
    Q_OBJECT

public:
    // What a ticket preview is drawn from; the company is the panel's choice
    // and is left for the panel to fill in.
    using Ticket = TicketFields;

    // The windows around the board fill these; each may be left empty.
    struct Hooks {
        std::function<BoardInputs()> inputs;
        std::function<void()> clearPreview;
        std::function<void(const Ticket&)> drawPreview;
        // Locks (false) or frees the entry frames, step buttons and the
        // scroll-settings frame of the control panel while the board is blank.
        std::function<void(bool)> setRunControlsEnabled;
        std::function<void(bool)> setBroadcastEnabled;
        // Whether the broadcast block may be used: a speech engine and a
        // broadcast file that loaded.
        std::function<bool()> broadcastReady;
        // Where the line about a name the sign cuts goes; the error output
        // when left empty. The editor, which marks such names where they
        // are typed, drops it.
        std::function<void(const QString& line)> reportCut;
        // A stop request lit the lamp with the announcement option on: the
        // voice says 「次、とまります。」 once what it is saying has ended.
        std::function<void()> announceStopRequest;
        // The lamp went out: an announcement still waiting is not made.
        std::function<void()> dropStopRequestAnnouncement;
    };

    explicit BoardRun(BoardWindow& board, QObject* parent = nullptr);

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    // Where the stop-change sound is asked for; silent while left empty.
    // Kept apart from the hooks so that whoever sets those cannot drop it.
    void setPlaySound(SoundChannel::PlaySound playSound) { m_playSound = std::move(playSound); }

    RunState& state() { return m_state; }
    const RunState& state() const { return m_state; }
    FareTable& table() { return m_table; }
    const FareTable& table() const { return m_table; }

    // The date kept at route setting, for the ticket's date choice 1.
    QString ticketDate;
    // The prefix mode put aside while the first stop shows without "次は".
    qint16 savedPrefixMode = 0;

    // Puts row `row` of the fare table on the board. Throws FareTableError
    // for a row outside the table and, with Overflow::Raise, for a doubled
    // fare that does not fit 16 bits.
    void showStop(int row, FareDisplay::Overflow overflow = FareDisplay::Overflow::Saturate);

    // Throws FareTableError when row `row` of `table` cannot be put on the
    // board exactly under the current options (a doubled fare beyond 16
    // bits), as showStop with Overflow::Raise would; changes nothing.
    void checkDisplayable(const FareTable& table, const RunState& state, int row) const;

    // Whether a route has been set in this run (stepping has a table).
    bool hasRoute() const { return m_state.StopCount > 0; }

    // One stop back (0) or forward (1) with its stop-change sound; refused
    // at either end without sound or redisplay.
    void stepStop(int direction);

    // The English names of the route's stops (element i for row i + 1),
    // shown on the sign in turn with the Japanese; an empty list turns the
    // English frame off. The stop on the sign takes them at once.
    void setEnglishNames(const QStringList& names);

    // Straight to row `row` with its stop-change sound and none of the
    // stops between; false, changing nothing, for a row that is not a stop
    // of the route.
    bool goToStop(int row);

    // Blanks the board and locks what would change it (ticked), or brings
    // the current stop back (unticked).
    void setDisplayCleared(bool ticked);

    // A passenger's press of the stop button (see StopRequest): lights the
    // lamp, plays the chime on S4 and asks for the announcement. Refused
    // before a route is set and while the display is cleared; a press while
    // lit does nothing.
    StopRequest::Press requestStop();
    bool stopRequested() const { return m_stopRequest.isLit(); }

    // The current stop's name once more, under the options as they now
    // stand (the terminal's 「終点」, the first stop without "次は").
    void showNameAgain();
    bool displayCleared() const { return m_displayCleared; }

    // The text the sign shows before the terminal stop's name.
    static QString terminalPrefixText();

signals:
    // A stop has been put on the board, its name included.
    void stopShown(int row);
    // The lamp came on or went out.
    void stopRequestedChanged(bool lit);

private:
    BoardInputs inputs() const;
    void arriveAt(int16_t index);
    void showStopName(int row, const BoardInputs& in);
    void putStopRequestOut(bool wentOut);
    // A name the sign cuts gets a line of its own on the error output, once
    // a run for each route and name.
    void reportCut(int row, const QString& name);

    BoardWindow& m_board;
    Hooks m_hooks;
    SoundChannel::PlaySound m_playSound;
    RunState m_state;
    FareTable m_table;
    std::set<QString> m_reportedCuts;
    bool m_displayCleared = false;
    StopRequest m_stopRequest;
    QStringList m_englishNames;
};
