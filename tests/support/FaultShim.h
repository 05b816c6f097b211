#pragma once

#include <dlfcn.h>

// What a preloaded fault shim decides for itself; FaultShim.cpp tracks the
// files a program opens and answers `fails` from it.
namespace FaultShim {

// Whether the file opened by `path` is one whose calls fail (each shim).
bool tracks(const char* path);
// The errno those calls fail with (each shim).
int error();

// True, with errno set, when `fd` is a descriptor of such a file.
bool fails(int fd);

// The function the shim stands in front of.
template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace FaultShim
