// The part both fault shims share: every file a program opens is tracked by
// its descriptor, marked when the shim's own rule picks its path, and the
// mark is dropped when it is closed.

#include "FaultShim.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

using FaultShim::next;

namespace {

constexpr int trackedDescriptors = 4096;
// Indexed by descriptor and atomic, since threads may open, read and close at the same time.
// Static storage starts out false, so a descriptor that was never tracked does not fail.
std::atomic<bool> failing[trackedDescriptors];

// Writes the mark whether or not the path matches, so a reused descriptor number does not inherit
// an old one. A failed open passes through as -1 with nothing marked.
int track(int fd, const char* path) {
    if (fd >= 0 && fd < trackedDescriptors)
        failing[fd] = FaultShim::tracks(path);
    return fd;
}

// Callers pass a mode only when a file may be created; reading an absent variadic argument would
// be undefined.
mode_t modeOf(int flags, va_list args) {
    return (flags & (O_CREAT | O_TMPFILE)) ? mode_t(va_arg(args, int)) : 0;
}

} // namespace

bool FaultShim::fails(int fd) {
    if (fd < 0 || fd >= trackedDescriptors || !failing[fd])
        return false;
    errno = FaultShim::error();
    return true;
}

extern "C" {

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    static auto real = next<int (*)(const char*, int, ...)>("open");
    return track(real(path, flags, mode), path);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    static auto real = next<int (*)(const char*, int, ...)>("open64");
    return track(real(path, flags, mode), path);
}

int openat(int dir, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    static auto real = next<int (*)(int, const char*, int, ...)>("openat");
    // The path is judged as the caller gave it, not resolved against `dir`.
    return track(real(dir, path, flags, mode), path);
}

int openat64(int dir, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    static auto real = next<int (*)(int, const char*, int, ...)>("openat64");
    return track(real(dir, path, flags, mode), path);
}

int close(int fd) {
    // Cleared before the real close: afterwards another thread may be given the same number, and
    // its fresh mark would be wiped.
    if (fd >= 0 && fd < trackedDescriptors)
        failing[fd] = false;
    static auto real = next<int (*)(int)>("close");
    return real(fd);
}

} // extern "C"
