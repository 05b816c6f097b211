/*
 * Carries a process signal into Qt's event loop through a pipe. The handler writes one byte, the
 * notifier wakes the loop, and readPipe() emits there, where ordinary code may run. The pipe lives
 * in a file-wide variable because a plain signal handler receives no object.
 */
#include "platform/core/TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int watched[] = {SIGTERM, SIGINT, SIGHUP};

int pipeEnds[2] = {-1, -1};

// Only what is safe in a signal handler: one write, errno kept.
void onSignal(int signal) {
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &number, 1);
    errno = saved;
}

void setAction(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    // Non-blocking at both ends: the handler cannot stall on a full pipe, and readPipe() can loop
    // until read() finds nothing more.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
    for (const int signal : watched)
        setAction(signal, onSignal, SA_RESTART | SA_RESETHAND);
}

TerminationSignals::~TerminationSignals() {
    if (!m_notifier)
        return;
    // Default actions come back before the pipe closes, so a later signal does not reach
    // onSignal() with its descriptor gone.
    for (const int signal : watched)
        setAction(signal, SIG_DFL, 0);
    delete m_notifier;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void TerminationSignals::readPipe() {
    unsigned char numbers[16];
    ssize_t n = 0;
    while ((n = ::read(pipeEnds[0], numbers, sizeof numbers)) > 0) {
        for (ssize_t i = 0; i < n; ++i)
            emit received(int(numbers[i]));
    }
}
