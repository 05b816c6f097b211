#pragma once

#include <QElapsedTimer>
#include <atomic>
#include <functional>

// Listens to what the mixer sends out and times how long after an action
// the first loud sample leaves it: the delay a passenger hears.
class FirstSound {
public:
    FirstSound();
    ~FirstSound();
    FirstSound(const FirstSound&) = delete;
    FirstSound& operator=(const FirstSound&) = delete;

    // Milliseconds from the action to the first loud sample, waiting up to
    // timeoutMs for it; -1 when none came.
    double msAfter(const std::function<void()>& action, int timeoutMs);
    // Stops listening (also on destruction).
    void stop();

private:
    static void listen(void* self, unsigned char* stream, int length);

    std::atomic<long long> m_firstLoudNs{-1};
    QElapsedTimer m_wallClock;
    bool m_listening = true;
};
