#include "platform/core/LazyLibrary.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace {

std::atomic<bool> g_exiting{false};

void markExiting() {
    g_exiting = true;
}

std::string lastDlError(const char* otherwise) {
    const char* error = dlerror();
    return error ? error : otherwise;
}

} // namespace

LazyLibrary::LazyLibrary(const char* soname, const char* purpose)
    : m_soname(soname), m_purpose(purpose) {
    // Local: the library's names never stand in for another's.
    m_handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        m_failure = lastDlError("cannot be opened");
}

void* LazyLibrary::lookup(const char* name) {
    if (!m_handle)
        return nullptr;
    dlerror();
    // The library's own dependencies are searched too: the mixer's table
    // takes SDL's functions from the SDL that the mixer itself loads.
    void* function = dlsym(m_handle, name);
    if (!function && m_failure.empty())
        m_failure = lastDlError(name);
    return function;
}

std::string LazyLibrary::warning() const {
    return "「" + m_soname + "」を読み込めないため、" + m_purpose + "は使えません: " + m_failure;
}

void LazyLibrary::printWarning() const {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, warning().c_str());
}

bool LazyLibrary::exiting() {
    return g_exiting;
}

// Handlers at the exit run in the reverse order of their registration, and
// the library registered its static destructors while it was opened: this
// one, registered after them, runs before them.
void LazyLibrary::noteExitOrder() {
    std::atexit(&markExiting);
}
