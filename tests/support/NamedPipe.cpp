/*
 * Makes a FIFO and runs a reader's work on the calling thread while a second thread watches the
 * time. The two share `done` under a mutex; once the limit has passed, the watcher keeps trying to
 * open the pipe for writing until the work ends.
 */
#include "support/NamedPipe.h"

#include <QFile>
#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

NamedPipe::NamedPipe(QString path) : m_path(std::move(path)) {
    m_made = ::mkfifo(QFile::encodeName(m_path).constData(), 0600) == 0;
}

// When mkfifo failed, say because a file already stood at the path, that file is left alone.
NamedPipe::~NamedPipe() {
    if (m_made)
        ::unlink(QFile::encodeName(m_path).constData());
}

bool NamedPipe::finishesAlone(const std::function<void()>& work,
                              std::chrono::milliseconds limit) const {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::atomic<bool> setFree{false};
    const QByteArray name = QFile::encodeName(m_path);
    std::thread watch([&] {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate is checked before waiting, so work that ended before this thread got here
        // is not missed.
        if (finished.wait_for(lock, limit, [&] { return done; }))
            return;
        // Until the reader is done: a writer that comes and goes. Opening
        // without waiting succeeds only while a reader has the pipe open.
        while (!finished.wait_for(lock, std::chrono::milliseconds(20), [&] { return done; })) {
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                setFree = true;
                ::close(fd);
            }
        }
    });
    work();
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    finished.notify_all();
    // Joined before the locals it captured go away and before setFree is read for the result.
    watch.join();
    return !setFree;
}
