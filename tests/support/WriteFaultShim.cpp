// Preloaded into a program under test (LD_PRELOAD), this makes every write
// to a file under one folder fail with ENOSPC, as a full disk would, while
// opening, reading and renaming there still work. The folder is the path in
// FAREBOARD_FULL_DIR; a file counts when the path it is opened by starts
// with it (a temporary file opened by its folder too).
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

constexpr int trackedDescriptors = 4096;
std::atomic<bool> full[trackedDescriptors];

template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool isUnderFullFolder(const char* path) {
    const char* folder = std::getenv("FAREBOARD_FULL_DIR");
    return folder && *folder && path && std::strncmp(path, folder, std::strlen(folder)) == 0;
}

int track(int fd, const char* path) {
    if (fd >= 0 && fd < trackedDescriptors)
        full[fd] = isUnderFullFolder(path);
    return fd;
}

bool fails(int fd) {
    if (fd < 0 || fd >= trackedDescriptors || !full[fd])
        return false;
    errno = ENOSPC;
    return true;
}

mode_t modeOf(int flags, va_list args) {
    return (flags & (O_CREAT | O_TMPFILE)) ? mode_t(va_arg(args, int)) : 0;
}

} // namespace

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
    if (fd >= 0 && fd < trackedDescriptors)
        full[fd] = false;
    static auto real = next<int (*)(int)>("close");
    return real(fd);
}

ssize_t write(int fd, const void* buffer, size_t count) {
    if (fails(fd))
        return -1;
    static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    return real(fd, buffer, count);
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off_t offset) {
    if (fails(fd))
        return -1;
    static auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    return real(fd, buffer, count, offset);
}

ssize_t writev(int fd, const struct iovec* vectors, int count) {
    if (fails(fd))
        return -1;
    static auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    return real(fd, vectors, count);
}

} // extern "C"
