// Preloaded into a program under test (LD_PRELOAD), this makes dlopen fail
// for every library whose name contains one of the comma-separated words of
// FAREBOARD_UNLOADABLE, exactly as when that library is not installed: the
// real dlopen is asked for a file that does not exist, so dlerror() says
// what it would say then. Libraries the loader itself brings in before
// main, or as dependencies of another, are not affected.
#include "support/FaultShim.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool unloadable(const char* file) {
    const char* words = std::getenv("FAREBOARD_UNLOADABLE");
    if (!file || !words)
        return false;
    std::string list = words;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find(',', start), list.size());
        const std::string word = list.substr(start, end - start);
        if (!word.empty() && std::strstr(file, word.c_str()))
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

extern "C" void* dlopen(const char* file, int mode) {
    using Open = void* (*)(const char*, int);
    static const Open real = FaultShim::next<Open>("dlopen");
    if (unloadable(file)) {
        const char* name = std::strrchr(file, '/');
        const std::string missing = std::string("/nonexistent/") + (name ? name + 1 : file);
        return real(missing.c_str(), mode);
    }
    return real(file, mode);
}
