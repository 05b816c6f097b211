#pragma once

#include "ScreenDamage.h"

#include <QElapsedTimer>
#include <QtGlobal>

// Counts what reaches the screen of the X display the benchmark runs on:
// the X server reports every drawing that changes the screen (its damage
// extension), and the reports of one server millisecond make one frame.
// Only reports of a given height count, so one control's frames can be
// told from the rest of the screen's.
class ScreenFrames {
public:
    explicit ScreenFrames(int height);
    ~ScreenFrames();

    // False when there is no display or it cannot report damage.
    bool isOpen() const;
    // Forgets the frames so far (the reports waiting included).
    void restart();
    // The frames since the last restart.
    int frames();

private:
    void drain();

    ScreenDamage m_damage;
    QElapsedTimer m_clock;
    int m_height;
    int m_frames = 0;
    quint32 m_lastTime = 0;
    bool m_anyTime = false;
};
