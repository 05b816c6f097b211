/*
 * Points descriptor 2 at a file and keeps a duplicate for switching back, flushing stderr before
 * each switch.
 */
#include "support/ErrorOutput.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

ErrorOutput::ErrorOutput(const QString& file) {
    std::fflush(stderr);
    m_saved = dup(2);
    const int fd = ::open(file.toUtf8().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 2);
    ::close(fd);
}

void ErrorOutput::restore() {
    if (m_saved < 0)
        return;
    std::fflush(stderr);
    dup2(m_saved, 2);
    ::close(m_saved);
    // Makes the destructor's call harmless after an explicit restore().
    m_saved = -1;
}
