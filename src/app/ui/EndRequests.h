#pragma once

#include "platform/core/TerminationSignals.h"

#include <QObject>
#include <functional>

// Every way the program is asked to end that no one is there to answer: a
// logout or shutdown (the session manager's request for data, then its
// order to quit), `kill`, Ctrl+C or a closed terminal. `end` runs the
// confirmed exit's shutdown without the question; `save` writes the
// settings. An order to quit is taken here, before Qt would close every
// window and so put the exit question to nobody.
class EndRequests : public QObject {
public:
    struct Actions {
        std::function<void()> end;
        std::function<void()> save;
    };

    explicit EndRequests(Actions actions, QObject* parent = nullptr);
    ~EndRequests() override;

    // Whether `end` has run.
    bool ended() const { return m_ended; }
    // An end asked for by a caller who expects no question either (the
    // remote's quit): the same shutdown, once.
    void end();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Actions m_actions;
    TerminationSignals m_signals;
    bool m_ended = false;
};
