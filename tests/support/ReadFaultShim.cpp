// Preloaded into a program under test (LD_PRELOAD), this makes every read of
// one file fail with EIO, as a failing disk would, while opening, stat and
// renaming it still work. The file is the path in FAREBOARD_EIO_PATH,
// compared exactly as the program opens it.

#include "FaultShim.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/types.h>
#include <sys/uio.h>

using FaultShim::fails;
using FaultShim::next;

bool FaultShim::tracks(const char* path) {
    const char* target = std::getenv("FAREBOARD_EIO_PATH");
    return target && path && std::strcmp(path, target) == 0;
}

int FaultShim::error() {
    return EIO;
}

extern "C" {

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
