// Preloaded into a program under test (LD_PRELOAD), this makes every write
// to a file under one folder fail with ENOSPC, as a full disk would, while
// opening, reading and renaming there still work. The folder is the path in
// FAREBOARD_FULL_DIR; a file counts when the path it is opened by starts
// with it (a temporary file opened by its folder too). With
// FAREBOARD_KILL_IN_WRITE set, the first such write kills the program
// instead, as a save cut short by a kill or a power cut.

#include "FaultShim.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/types.h>
#include <sys/uio.h>

using FaultShim::fails;
using FaultShim::next;

bool FaultShim::tracks(const char* path) {
    const char* folder = std::getenv("FAREBOARD_FULL_DIR");
    return folder && *folder && path && std::strncmp(path, folder, std::strlen(folder)) == 0;
}

int FaultShim::error() {
    return ENOSPC;
}

namespace {

bool failsOrKills(int fd) {
    if (!fails(fd))
        return false;
    if (std::getenv("FAREBOARD_KILL_IN_WRITE"))
        std::raise(SIGKILL);
    return true;
}

} // namespace

extern "C" {

ssize_t write(int fd, const void* buffer, size_t count) {
    if (failsOrKills(fd))
        return -1;
    static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    return real(fd, buffer, count);
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
    if (failsOrKills(fd))
        return -1;
    static auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return real(fd, buffer, count, offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off_t offset) {
    if (failsOrKills(fd))
        return -1;
    static auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    return real(fd, buffer, count, offset);
}

ssize_t writev(int fd, const struct iovec* vectors, int count) {
    if (failsOrKills(fd))
        return -1;
    static auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    return real(fd, vectors, count);
}

} // extern "C"
