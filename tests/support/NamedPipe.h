#pragma once

#include <QString>
#include <chrono>
#include <functional>

// A real named pipe, made where a file is expected, and a way to let a
// reader at it fail a test instead of hanging it: a reader that has not
// finished in time is set free by a writer that opens the pipe and closes
// it at once (an open() waiting for a writer returns, a read sees the end).
class NamedPipe {
public:
    explicit NamedPipe(QString path);
    ~NamedPipe();
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    const QString& path() const { return m_path; }
    bool made() const { return m_made; }

    // Runs `work` on this thread; true when it finished within `limit`
    // without being set free.
    bool finishesAlone(const std::function<void()>& work,
                       std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

private:
    QString m_path;
    bool m_made = false;
};
