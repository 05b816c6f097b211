/*
 * Replaces the benchmark process with a second run of itself under dbus-run-session, and under
 * xvfb-run too when a display is wanted and found. An environment variable carries that choice
 * into the second run, where enter returns at once and hasDisplay reads it.
 */
#include "BenchDesktop.h"

#include <QByteArray>
#include <QStandardPaths>
#include <QtGlobal>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

constexpr char insideMark[] = "FAREBOARD_BENCH_DESKTOP";

} // namespace

namespace BenchDesktop {

void enter(int argc, char** argv, bool withDisplay) {
    if (qEnvironmentVariableIsSet(insideMark))
        return;
    const bool display =
        withDisplay && !QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty();
    // Must be set before execvp, which passes this environment on; without it each new run would
    // start yet another.
    qputenv(insideMark, display ? "display" : "bus");
    std::vector<const char*> args{"dbus-run-session", "--"};
    if (display) {
        for (const char* word : {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"})
            args.push_back(word);
    } else if (withDisplay) {
        std::fprintf(stderr, "xvfb-run not found: the X11 figures are left out\n");
    }
    args.insert(args.end(), argv, argv + argc);
    args.push_back(nullptr);
    execvp(args[0], const_cast<char* const*>(args.data()));
    std::perror("dbus-run-session");
    _exit(1);
}

bool hasDisplay() {
    return qgetenv(insideMark) == "display" && qEnvironmentVariableIsSet("DISPLAY");
}

} // namespace BenchDesktop
