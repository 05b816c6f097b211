// Preloaded into a program under test (LD_PRELOAD), this makes every read of
// one file fail with EIO, as a failing disk would, while opening, stat and
// renaming it still work. The file is the path in FAREBOARD_EIO_PATH,
// compared exactly as the program opens it.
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
std::atomic<bool> failing[trackedDescriptors];

template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool isTarget(const char* path) {
    const char* target = std::getenv("FAREBOARD_EIO_PATH");
    return target && path && std::strcmp(path, target) == 0;
}

int track(int fd, const char* path) {
    if (fd >= 0 && fd < trackedDescriptors)
        failing[fd] = isTarget(path);
    return fd;
}

bool fails(int fd) {
    if (fd < 0 || fd >= trackedDescriptors || !failing[fd])
        return false;
    errno = EIO;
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
        failing[fd] = false;
    static auto real = next<int (*)(int)>("close");
    return real(fd);
}

ssize_t read(int fd, void* buffer, size_t count) {
    if (fails(fd))
        return -1;
    static auto real = next<ssize_t (*)(int, void*, size_t)>("read");
    return real(fd, buffer, count);
}

ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
    if (fails(fd))
        return -1;
    static auto real = next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    return real(fd, buffer, count, offset);
}

ssize_t pread64(int fd, void* buffer, size_t count, off_t offset) {
    if (fails(fd))
        return -1;
    static auto real = next<ssize_t (*)(int, void*, size_t, off_t)>("pread64");
    return real(fd, buffer, count, offset);
}

ssize_t readv(int fd, const struct iovec* vectors, int count) {
    if (fails(fd))
        return -1;
    static auto real = next<ssize_t (*)(int, const struct iovec*, int)>("readv");
    return real(fd, vectors, count);
}

} // extern "C"
