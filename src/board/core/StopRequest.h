#pragma once

// A passenger's stop request (降車ボタン): a press lights the 「つぎ とまります」
// lamp, and it stays lit until the board has moved on to another stop or
// been cleared. Only a board that shows a stop takes a press: before any
// route is set and while the display is cleared there is no "next stop" to
// stop at.
class StopRequest {
public:
    enum class Press {
        Lit,        // the lamp came on: the chime and the announcement follow
        AlreadyLit, // a second press while lit does nothing
        Refused     // the board shows no stop
    };

    Press press(bool boardShowsStop);
    // A stop has been put on the board (a step either way, a route set, a
    // stop chosen): the request has been served. True when the lamp went out.
    bool stopShown() { return goOut(); }
    // The display was cleared. True when the lamp went out.
    bool displayCleared() { return goOut(); }

    bool isLit() const { return m_lit; }

private:
    bool goOut();

    bool m_lit = false;
};
