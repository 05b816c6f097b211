#include "sound/ui/HeldWait.h"

#include "platform/core/InputHold.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace HeldWait {

void pause(int ms) {
    if (ms <= 0)
        return;
    const InputHold::Scope held;
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void until(const std::function<bool()>& done, int timeoutMs) {
    if (done())
        return;
    const InputHold::Scope held;
    // A short poll: the end of a sound is only counted on the audio thread,
    // which must never post or block.
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() >= timeoutMs)
            loop.quit();
    });
    poll.start(5);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace HeldWait
