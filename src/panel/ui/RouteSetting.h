#pragma once

#include "board/core/FareTable.h"
#include "board/core/RunState.h"
#include "sound/core/SoundChannel.h"

#include <QString>
#include <functional>
#include <memory>

class BoardRun;
class BoardWindow;

// Setting a route: play the route-setting sound, read the route's broadcast
// data and fare file, light every segment for the lamp test while the sign
// reads "系統選別中", free the stepping controls, keep the ticket date and
// show the starting stop.
class RouteSetting {
public:
    // What the route setting reads from and does to the windows around the
    // board, read when it runs.
    struct Inputs {
        QString fareFolder;      // the options' fare-data folder as typed
        QString broadcastFolder; // the options' broadcast-data folder as typed
        QString routeSound;      // the route-setting sound
        int dateChoice = 0;      // 0, 1: today's date; otherwise the fixed date
        QString fixedDate;
    };

    struct Hooks {
        std::function<Inputs()> inputs;
        SoundChannel::PlaySound playSound;
        std::function<void(const QString& folder, const QString& routeBase)> loadBroadcast;
        // The fare file has loaded (rows 1..stopCount of `table`), before
        // the lamp test: what is made from the stops can start meanwhile.
        std::function<void(const FareTable& table, int stopCount, const QString& fareFolder,
                           const QString& routeBase)>
            routeLoaded;
        // Holds the thread for the lamp test, the operator's input held.
        std::function<void(int ms)> lampWait;
        // Frees "データ戻し", "データ送り" and "表示消去".
        std::function<void()> enableStepping;
        // A plain message box with the program's title.
        std::function<void(const QString& text)> showMessage;
    };

    // How a route setting ended, for callers that report it elsewhere too.
    struct Outcome {
        enum class Kind { Set, FileMissing, ZeroCount, SectionBeyondData, Failed };
        Kind kind = Kind::Failed;
        QString message; // what the operator was shown; empty when set

        bool set() const { return kind == Kind::Set; }
    };

    static constexpr int lampTestMs = 3000;

    RouteSetting(BoardWindow& board, BoardRun& run) : m_board(board), m_run(run) {}

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // Sets the route from the entered route and section texts. Every
    // failure ends it with a message and leaves the route that was set
    // before (its number, section, stops and table) in force: the new route
    // is read aside and replaces the old one only once it can be shown.
    // Scripts that set many routes may leave out the 3-second lamp test
    // (`lampTest` false); the panel's own "リセット" always runs it.
    Outcome setRoute(const QString& routeText, const QString& sectionText, bool lampTest = true);

private:
    Outcome loadRoute(const Inputs& in, RunState& staged);
    static QString fareFilePath(const QString& folder, const QString& routeBase);
    void showSelecting();
    void lampTest();
    void commit(const RunState& staged);
    Outcome fail(const QString& message, bool boardTouched, bool committed);
    QString ticketDate(const Inputs& in) const;

    BoardWindow& m_board;
    BoardRun& m_run;
    Hooks m_hooks;
    // The table a new route is read into; after a route change it holds the
    // previous route's rows, reused by the next attempt.
    std::unique_ptr<FareTable> m_staged = std::make_unique<FareTable>();
};
